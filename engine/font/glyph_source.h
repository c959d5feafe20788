#pragma once
// A glyph for a character of a firmware's text: hanzi and full-width symbols from a GB2312 font file,
// printable ASCII as half-width glyphs from the companion file of the same cell height.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "font/ascii_font.h"
#include "font/font_catalogue.h"
#include "font/glyph.h"
#include "font/glyph_lookup.h"
#include "font/twelve_to_sixteen.h"

namespace tavelin {

// How the 12x12 font's glyphs are given: in the window's 16x16 cell, placed by the scheme, or in a
// 12x12 cell of their own. Other fonts always use their own cell.
enum class TwelveCell { Sixteen, Native };

// A glyph drawn from a fallback font into the hanzi cell, and the file it came from.
struct FallbackGlyph {
    Glyph glyph;
    std::string origin; // the fallback font's file name
};
using FallbackGlyphs = std::map<char32_t, FallbackGlyph>;

struct GlyphSourceOptions {
    int fontIndex = kDefaultFontIndex;
    std::filesystem::path fontDir;
    TwelveCell twelveCell = TwelveCell::Sixteen;
    Scheme scheme;
    // A font file of any size instead of the catalogue font: its ASCII companion is AsciiFontForSize's
    // file beside it.
    std::filesystem::path fontFile;
    int fontFileSize = 0; // 8..64 with fontFile; 0 for the catalogue font
    // Glyphs for the characters the font lacks (outside GB2312, or a blank record).
    std::shared_ptr<const FallbackGlyphs> fallback;
};

class GlyphSource {
public:
    explicit GlyphSource(const GlyphSourceOptions &options);

    const FontSelection &font() const { return image_.font(); }
    const FontImage &fontImage() const { return image_; }
    const AsciiFont &asciiFont() const { return ascii_; }
    // The hanzi cell: 12, 16 or 24 pixels square.
    int cellSize() const { return cellSize_; }

    // The glyph of a GB2312 code (a record of the font file), in the hanzi cell.
    LookupResult Hanzi(std::uint16_t code, Glyph &glyph) const;
    // The glyph of a character: 0x20..0x7E from the ASCII companion (cellSize / 2 wide), any other
    // from the font file through its code page 936 code, or from the fallback glyphs when the font
    // lacks it. The result codes are GetDz's; origin, when given, gets the fallback font's name of a
    // glyph that came from one, and is emptied otherwise.
    LookupResult Find(char32_t ch, Glyph &glyph, std::string *origin = nullptr) const;
    // The fallback glyph of ch, or nothing.
    const FallbackGlyph *Fallback(char32_t ch) const;

private:
    LookupResult FromRecord(LookupResult result, GlyphBytes &bytes, Glyph &glyph) const;

    FontImage image_;
    AsciiFont ascii_;
    int cellSize_;
    Scheme scheme_;
    std::shared_ptr<const FallbackGlyphs> fallback_;
};

// True for characters whose glyph is blank by nature.
inline bool IsSpaceCharacter(char32_t ch) {
    return ch == U' ' || ch == U'\u3000';
}

// True for the characters that come from the ASCII companion files.
inline bool IsHalfWidthAscii(char32_t ch) {
    return ch >= kFirstAscii && ch <= kLastAscii;
}

} // namespace tavelin
