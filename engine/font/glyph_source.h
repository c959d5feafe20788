#pragma once
// A glyph for a character of a firmware's text: hanzi and full-width symbols from a GB2312 font file,
// printable ASCII as half-width glyphs from the companion file of the same cell height.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "font/ascii_font.h"
#include "font/font_catalogue.h"
#include "font/glyph.h"
#include "font/glyph_lookup.h"
#include "font/twelve_to_sixteen.h"

namespace tavelin {

// How the 12x12 font's glyphs are given: in the window's 16x16 cell, placed by the scheme, or in a
// 12x12 cell of their own. Other fonts always use their own cell.
enum class TwelveCell { Sixteen, Native };

struct GlyphSourceOptions {
    int fontIndex = kDefaultFontIndex;
    std::filesystem::path fontDir;
    TwelveCell twelveCell = TwelveCell::Sixteen;
    Scheme scheme;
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
    // from the font file through its code page 936 code. The result codes are GetDz's.
    LookupResult Find(char32_t ch, Glyph &glyph) const;

private:
    LookupResult FromRecord(LookupResult result, GlyphBytes &bytes, Glyph &glyph) const;

    FontImage image_;
    AsciiFont ascii_;
    int cellSize_;
    Scheme scheme_;
};

// True for the characters that come from the ASCII companion files.
inline bool IsHalfWidthAscii(char32_t ch) {
    return ch >= kFirstAscii && ch <= kLastAscii;
}

} // namespace tavelin
