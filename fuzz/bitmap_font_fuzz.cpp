// The BDF and PCF reader of tavelin-cli's fallback fonts, on fuzzed font data. A font it accepts must
// hold only glyphs within the stated limits, each with exactly its rows' bytes and no ink past its
// width, and every glyph must place into a cell of any size without reaching outside it.
#include <cstddef>
#include <cstdint>

#include "font/bitmap_font.h"
#include "font/font_catalogue.h"
#include "fuzz_support.h"

using namespace tavelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    const auto font = IsPcf(bytes) ? ParsePcf(bytes, error)
                                   : ParseBdf(std::string_view(reinterpret_cast<const char *>(data), size), error);
    if (!font) {
        fuzz::Check(!error.empty(), "a refusal says why");
        return 0;
    }
    fuzz::Check(font->pixelSize > 0 && font->pixelSize <= kLargestBitmapGlyph, "a usable pixel size");
    fuzz::Check(font->glyphs.size() <= kMostBitmapGlyphs, "at most the glyphs allowed");
    const int cell = kSmallestGlyphSize + int(size % std::size_t(kLargestGlyphSize - kSmallestGlyphSize + 1));
    for (const auto &[ch, glyph] : font->glyphs) {
        fuzz::Check(ch < 0x110000, "a Unicode code point");
        fuzz::Check(glyph.width >= 0 && glyph.width <= kLargestBitmapGlyph && glyph.height >= 0 &&
                        glyph.height <= kLargestBitmapGlyph,
                    "a glyph box within the limits");
        const int rowBytes = (glyph.width + 7) / 8;
        fuzz::Check(glyph.rows.size() == std::size_t(rowBytes * glyph.height), "the bytes of its rows");
        for (int r = 0; r < glyph.height && glyph.width % 8 != 0; ++r)
            fuzz::Check((glyph.rows[std::size_t(r * rowBytes + rowBytes - 1)] & (0xFF >> (glyph.width % 8))) == 0,
                        "no ink past the width");
        const Glyph placed = PlaceInCell(*font, glyph, cell);
        fuzz::Check(placed.width == cell && placed.height == cell &&
                        placed.rows.size() == std::size_t(cell * placed.rowBytes()),
                    "a glyph of the cell");
    }
    return 0;
}
