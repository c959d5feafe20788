/*
 * A 12x12 glyph sits in the top left of a 16x16 cell, and the tests pin how a scheme moves it: x
 * to the right, y down. They go through BuildArrangements, which changes the glyph passed to it,
 * and through TwelveToSixteen on the row bits.
 */
#include <gtest/gtest.h>

#include "glyph_texts/arrangements.h"

namespace tavelin {
namespace {

// The made-up 12x12 glyph inked only at (1, 1) and (12, 12), as the lookup delivers it.
GlyphBytes CornerGlyph() {
    GlyphBytes glyph(32, 0);
    glyph[0] = 0x80;  // byte 1
    glyph[23] = 0x10; // byte 24: pixel 12 of row 12
    return glyph;
}

TEST(TwelveToSixteen, SchemeMovesTheGlyph) {
    struct Case {
        Scheme scheme;
        std::vector<std::pair<int, int>> bytes; // 1-based byte, value; all others 0
    };
    // For {3, 1}, pixel (1, 1) lands in row 2, column 4, which is byte 3, bit 0x10; pixel (12, 12)
    // lands in row 13, column 15, which is byte 26, bit 0x02.
    const Case cases[] = {
        {{2, 2}, {{5, 0x20}, {28, 0x04}}},
        {{0, 0}, {{1, 0x80}, {24, 0x10}}},
        {{4, 4}, {{9, 0x08}, {32, 0x01}}},
        {{3, 1}, {{3, 0x10}, {26, 0x02}}},
        {{-1, -3}, {{1, 0x80}, {24, 0x10}}}, // values below 0 move nothing
    };
    for (const Case &c : cases) {
        GlyphBytes glyph = CornerGlyph();
        const ArrangementBytes out = BuildArrangements(glyph, SelectFont(0, "/fonts"), c.scheme);
        GlyphBytes expected(32, 0);
        for (const auto &[byte, value] : c.bytes)
            expected[std::size_t(byte - 1)] = std::uint8_t(value);
        EXPECT_EQ(glyph, expected) << c.scheme.x << "," << c.scheme.y;
        EXPECT_EQ(out[0], expected) << "the row order shows the moved glyph";
    }
}

TEST(TwelveToSixteen, PixelsPushedOutAreLostNotWrapped) {
    RowBits rows;
    // The 16 pixels of a row fill the upper half of its 32 bits.
    rows.rows.fill(0xFFFF0000u);
    TwelveToSixteen(rows, {5, 5});
    for (int r = 1; r <= 16; ++r)
        EXPECT_EQ(rows.rows[std::size_t(r - 1)], r <= 5 ? 0u : 0x07FF0000u) << r;
    // 40 is more than the width of the word, where a bare C++ shift would be undefined.
    TwelveToSixteen(rows, {40, 0});
    EXPECT_EQ(rows.rows[15], 0u);
}

TEST(TwelveToSixteen, OnlyTheTwelvePixelFontIsMoved) {
    for (int fontIndex : {1, 2, 3, 4, 5}) {
        const FontSelection font = SelectFont(fontIndex, "/fonts");
        GlyphBytes glyph(std::size_t(font.glyphByteCount), 0);
        glyph[0] = 0x80;
        const GlyphBytes before = glyph;
        BuildArrangements(glyph, font, {4, 4});
        EXPECT_EQ(glyph, before) << fontIndex;
    }
}

} // namespace
} // namespace tavelin
