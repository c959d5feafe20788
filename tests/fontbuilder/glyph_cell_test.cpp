// Placing glyphs in their cells: the one baseline of a font, moving back what sticks out, clipping lines.
#include <gtest/gtest.h>

#include "glyph_cell.h"

namespace tavelin::fontbuilder {
namespace {

GlyphBitmap Box(int left, int top, int width, int height, int advance) {
    return {left, top, width, height, advance, std::vector<std::uint8_t>(std::size_t(width) * height, 1)};
}

TEST(ChooseBaselineTest, TakesTheRowThatLeastHanziOverflowAndTheUpperMiddleOfATie) {
    struct Case {
        std::vector<GlyphBitmap> glyphs;
        int cellSize;
        int expected;
    };
    const Case cases[] = {
        // Two glyphs fit at rows 21..23, a third only at 22..23: the upper of the two, 22.
        {{Box(0, 21, 24, 22, 24), Box(0, 21, 24, 22, 24), Box(0, 22, 24, 23, 24)}, 24, 22},
        // Most glyphs fit only at row 21; one tall glyph cannot fit anywhere and does not pull the baseline.
        {{Box(0, 21, 24, 24, 24), Box(0, 21, 24, 24, 24), Box(0, 30, 24, 40, 24)}, 24, 21},
        // 11-row glyphs in a 12-row cell fit at rows 10 and 11: the spare row goes to the bottom.
        {{Box(0, 10, 12, 11, 12), Box(0, 9, 12, 10, 12)}, 12, 10},
        // 8-row glyphs in a 16-row cell fit at rows 8..16: the middle, 12.
        {{Box(0, 8, 16, 8, 16)}, 16, 12},
    };
    for (const Case &c : cases) {
        std::vector<const GlyphBitmap *> glyphs;
        for (const GlyphBitmap &glyph : c.glyphs)
            glyphs.push_back(&glyph);
        EXPECT_EQ(ChooseBaseline(glyphs, c.cellSize, 0), c.expected);
    }
    EXPECT_EQ(ChooseBaseline({}, 16, 14), 14); // a font without hanzi keeps its own ascent
}

TEST(PlaceGlyphTest, CentresTheAdvanceAndMovesBackWhatSticksOut) {
    struct Case {
        GlyphBitmap glyph;
        bool clip;
        Placement expected;
    };
    const Case cases[] = {
        {Box(1, 20, 22, 22, 24), false, {1, 1}},   // a hanzi as the font places it
        {Box(0, 10, 6, 10, 12), false, {6, 11}},   // a half-width advance is centred in the cell
        {Box(-2, 23, 10, 20, 24), false, {0, 0}},  // too high and too far left: moved inside
        {Box(20, 2, 6, 4, 24), false, {18, 19}},   // too far right: moved inside
        {Box(-2, 23, 28, 26, 24), true, {-2, -2}}, // a box-drawing line keeps its place and is clipped
        {Box(0, 30, 24, 30, 24), false, {0, -3}},  // taller than the cell: centred, clipped at both ends
    };
    for (const Case &c : cases) {
        const Placement placement = PlaceGlyph(c.glyph, 24, 21, c.clip);
        EXPECT_EQ(placement.x, c.expected.x) << c.glyph.left << "," << c.glyph.top;
        EXPECT_EQ(placement.y, c.expected.y) << c.glyph.left << "," << c.glyph.top;
    }
}

TEST(DrawIntoRecordTest, DropsPixelsOutsideTheCell) {
    std::vector<std::uint8_t> record(RecordSize(12), 0);
    DrawIntoRecord(Box(0, 0, 14, 2, 12), {-1, 11}, 12, record);
    // Only row 11 of the cell, columns 0..11: 12 bits, the last four bits of the row stay zero.
    EXPECT_EQ(record[22], 0xFF);
    EXPECT_EQ(record[23], 0xF0);
    EXPECT_EQ(std::count(record.begin(), record.end(), 0), 22);
}

TEST(ExtendStrokesToEdgesTest, ContinuesStrokesThatStopOnePixelShort) {
    // A 12-pixel "┌" drawn 11 rows high and 11 columns wide: vertical stroke at column 6 from row 5 down to
    // row 10, horizontal stroke on row 5 from column 6 to column 10.
    std::vector<std::uint8_t> record(RecordSize(12), 0);
    GlyphBitmap corner{0, 0, 5, 6, 12, std::vector<std::uint8_t>(30, 0)};
    for (int x = 0; x < 5; ++x)
        corner.ink[x] = 1;
    for (int y = 0; y < 6; ++y)
        corner.ink[std::size_t(y) * 5] = 1;
    DrawIntoRecord(corner, {6, 5}, 12, record);
    ExtendStrokesToEdges(12, record);
    const auto inked = [&](int row, int column) {
        return (record[row * 2 + column / 8] & (0x80 >> (column % 8))) != 0;
    };
    EXPECT_TRUE(inked(11, 6)); // the vertical stroke reaches the bottom edge
    EXPECT_TRUE(inked(5, 11)); // the horizontal one the right edge
    EXPECT_FALSE(inked(0, 6)); // nothing grows where the glyph has no stroke
    EXPECT_FALSE(inked(5, 0));
    EXPECT_EQ(record[11 * 2 + 1] & 0x0F, 0); // still twelve pixels a row
}

} // namespace
} // namespace tavelin::fontbuilder
