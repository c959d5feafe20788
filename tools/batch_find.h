#pragma once
// Find on a whole text from the command line: the rows the window would add, and the messages it
// would show, on standard error, each with its character.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "cli_support.h"
#include "font/glyph_source.h"
#include "glyph_texts/glyph_row.h"

namespace tavelin::cli {

struct FontOptions {
    FontSelection font; // a catalogue font, or the --font-file (font.isFontFile())
    Scheme scheme;
    std::vector<std::filesystem::path> folders; // searched in order for the font file: FontFolders or --font-dir
    std::vector<std::filesystem::path> fallbacks;         // --fallback, tried in order
    std::shared_ptr<const FallbackGlyphs> fallbackGlyphs; // drawn from them in the font's own record layout

    // The glyph source of this font and scheme, the 12x12 font's cell as given.
    GlyphSourceOptions SourceOptions(TwelveCell twelveCell = TwelveCell::Sixteen) const;
};

// The options that choose the font and the 12-to-16 scheme, shared by the commands that look glyphs up.
inline constexpr OptionSpec kFontDirOption{"--font-dir", "DIR", "folder that holds the font files",
                                           "the program's own folder, then ../share/tavelin/fonts beside it",
                                           "--font-dir ~/fonts"};
inline constexpr OptionSpec kFontOption{"--font", "N",
                                        "font by its place in the font list: 0 12*12宋体, 1 16*16宋体, 2 16*16繁体, "
                                        "3 24*24宋体, 4 24*24楷体, 5 24*24黑体",
                                        "1", "--font 3"};
inline constexpr OptionSpec kSchemeOption{"--scheme", "X,Y",
                                          "columns and rows of space left and top of a 12x12 glyph in its 16x16 "
                                          "cell, 0 to 4 each",
                                          "2,2", "--scheme 0,4"};

inline constexpr OptionSpec kFontFileOption{"--font-file", "PATH",
                                            "a GB2312-ordered font file of any glyph size from 8 to 64 px instead of "
                                            "--font (its ASCII companion is ascN beside it)",
                                            "", "--font-file fonts/hzk10"};
inline constexpr OptionSpec kFontSizeOption{"--size", "N",
                                            "with --font-file: its glyph size, 8 to 64 (read from the file's length "
                                            "when not given); without: the font of that size, 12, 16 or 24",
                                            "", "--size 10"};
inline constexpr OptionSpec kFallbackOption{"--fallback", "SOURCE",
                                            "a font for the characters the font lacks: BDF or PCF at the glyph size, "
                                            "or TrueType/OpenType drawn by tavelin-mkfont; repeatable, tried in order",
                                            "none", "--fallback /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"};

// Reads --font-dir, --font, --font-file, --size, --scheme and --fallback (those of them the command
// has); nothing, after a message, when one is malformed. The font file is the first found in the
// folders searched; a --font-file's size, when not given, is read from its length.
std::optional<FontOptions> ReadFontOptions(const ParsedArgs &args, const CommandSpec &command, int &exitStatus);

// Names on standard error every folder searched for the font file, for when it is missing.
void ReportFontFolders(const FontOptions &options);

// Looks ch up in the font image, then in the fallback glyphs when the font lacks it (outside GB2312, or
// a blank record): the font file's record layout either way.
LookupResult FindGlyphBytes(const FontOptions &options, const FontImage &image, char32_t ch, GlyphBytes &glyphBytes);

struct BatchFind {
    std::vector<GlyphRow> rows;
    int exitStatus = kExitOk; // kExitFontProblem before kExitSkipped
};

BatchFind FindAll(const FontOptions &options, std::string_view utf8Text);

// Find on each character of utf8Text in a font image, without keeping rows: found gets each found
// character and its glyph bytes, in order; the others are told on standard error as FindAll tells
// them. Returns the exit status.
int FindEach(const FontOptions &options, const FontImage &image, std::string_view utf8Text,
             const std::function<void(char32_t, GlyphBytes &)> &found);

} // namespace tavelin::cli
