// Byte layouts: an "L" in a native 12-pixel cell shows every scan, bit order and ink by hand, spare
// bits stay zero, and every layout reads back to the glyph it was made from.
#include <gtest/gtest.h>

#include "font_fixture.h"
#include "glyph_texts/arrangements.h"
#include "layout/layout.h"

namespace tavelin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Column 0 inked from top to bottom and row 11 from left to right.
Glyph LShape() {
    Glyph glyph(12, 12);
    // One loop draws both strokes because the cell is square; they share the corner at row 11,
    // column 0.
    for (int i = 0; i < 12; ++i) {
        glyph.setPixel(i, 0, true);
        glyph.setPixel(11, i, true);
    }
    return glyph;
}

Bytes Repeat(std::initializer_list<std::uint8_t> unit, int times) {
    Bytes out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), unit);
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes &part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The bytes are worked out by hand, so an error that encoding and decoding share cannot hide.
struct LayoutCase {
    Layout layout;
    Bytes bytes;
};

TEST(Layout, LShapeInEveryScanAndBitOrder) {
    // In the column scans, every column after the first inks row 11 alone, the fourth pixel of its
    // second byte: 0x10 with the most significant bit first, 0x08 with the least. Pages give the
    // same bytes in another order, the upper eight rows of all twelve columns before the lower
    // four.
    const std::vector<LayoutCase> cases = {
        {{Scan::Rows, BitOrder::MsbFirst, Ink::Positive}, Join({Repeat({0x80, 0x00}, 11), {0xFF, 0xF0}})},
        {{Scan::Rows, BitOrder::LsbFirst, Ink::Positive}, Join({Repeat({0x01, 0x00}, 11), {0xFF, 0x0F}})},
        {{Scan::RowColumns, BitOrder::MsbFirst, Ink::Positive},
         Join({Repeat({0x80}, 11), {0xFF}, Repeat({0x00}, 11), {0xF0}})},
        {{Scan::Columns, BitOrder::MsbFirst, Ink::Positive}, Join({{0xFF, 0xF0}, Repeat({0x00, 0x10}, 11)})},
        {{Scan::Columns, BitOrder::LsbFirst, Ink::Positive}, Join({{0xFF, 0x0F}, Repeat({0x00, 0x08}, 11)})},
        {{Scan::Pages, BitOrder::MsbFirst, Ink::Positive},
         Join({{0xFF}, Repeat({0x00}, 11), {0xF0}, Repeat({0x10}, 11)})},
        {{Scan::Pages, BitOrder::LsbFirst, Ink::Positive},
         Join({{0xFF}, Repeat({0x00}, 11), {0x0F}, Repeat({0x08}, 11)})},
        // Inverted ink sets the paper pixels, and the four spare bits of each second byte are paper too.
        {{Scan::Rows, BitOrder::MsbFirst, Ink::Inverted}, Join({Repeat({0x7F, 0xFF}, 11), {0x00, 0x0F}})},
        {{Scan::Pages, BitOrder::LsbFirst, Ink::Inverted},
         Join({{0x00}, Repeat({0xFF}, 11), {0xF0}, Repeat({0xF7}, 11)})},
    };
    for (const auto &[layout, bytes] : cases) {
        SCOPED_TRACE(DescribeLayout(layout));
        // Each scan needs 24 bytes here, as twelve pixels round up to two bytes in either
        // direction.
        EXPECT_EQ(LayoutByteCount(layout, 12, 12), 24u);
        EXPECT_EQ(EncodeGlyph(LShape(), layout), bytes);
        EXPECT_EQ(DecodeGlyph(bytes, 12, 12, layout), LShape());
    }
}

TEST(Layout, EveryLayoutReadsBackForEveryCell) {
    // The 5x9 cell leaves spare bits both ways, and its size depends on the scan: nine rows of one
    // byte, but five columns of two.
    for (const auto &[width, height] : {std::pair{16, 16}, {24, 24}, {12, 12}, {6, 12}, {8, 16}, {12, 24}, {5, 9}}) {
        // The seed comes from the cell's size, so a failure repeats with the same glyph, and every
        // layout of one cell is tried on that glyph.
        const Glyph glyph = testing::RandomGlyph(width, height, unsigned(width * 100 + height));
        for (const Layout layout : AllLayouts()) {
            SCOPED_TRACE(DescribeLayout(layout) + " " + std::to_string(width) + "x" + std::to_string(height));
            const Bytes bytes = EncodeGlyph(glyph, layout);
            EXPECT_EQ(bytes.size(), LayoutByteCount(layout, width, height));
            EXPECT_EQ(DecodeGlyph(bytes, width, height, layout), glyph);
        }
    }
    // Four scans, two bit orders and two inks make 4 x 2 x 2 = 16.
    EXPECT_EQ(AllLayouts().size(), 16u);
    // A 16x16 cell takes 32 bytes, so 31 is one short and must give no glyph.
    EXPECT_FALSE(DecodeGlyph(Bytes(31), 16, 16, kRowLayout)) << "a count that does not fit the cell";
}

TEST(Layout, InvertedInkIsTheWholeComplementOfPositiveAndSpareBitsReadEitherWay) {
    for (const auto &[width, height] : {std::pair{12, 12}, {6, 12}, {12, 24}, {16, 16}}) {
        const Glyph glyph = testing::RandomGlyph(width, height, unsigned(width * 7 + height));
        for (const Layout inverted : AllLayouts()) {
            // The positive partner is built below from the same scan and bit order, so only the
            // inverted half of the list is walked.
            if (inverted.ink != Ink::Inverted)
                continue;
            SCOPED_TRACE(DescribeLayout(inverted) + " " + std::to_string(width) + "x" + std::to_string(height));
            // Whole bytes are flipped, spare bits included: a full 12-pixel row goes from 0xFF,
            // 0xF0 to 0x00, 0x0F.
            Bytes complement = EncodeGlyph(glyph, {inverted.scan, inverted.bitOrder, Ink::Positive});
            for (std::uint8_t &byte : complement)
                byte = std::uint8_t(~byte);
            EXPECT_EQ(EncodeGlyph(glyph, inverted), complement);
            // What older tables wrote, the spare bits 0, reads as the same glyph.
            Glyph inked(width, height);
            for (int r = 0; r < height; ++r)
                for (int c = 0; c < width; ++c)
                    inked.setPixel(r, c, true);
            // A fully inked glyph in positive ink sets just the bits that belong to pixels, which
            // makes it a mask for this scan and bit order, 0xFF, 0xF0 for a 12-pixel row.
            const Bytes cellBits = EncodeGlyph(inked, {inverted.scan, inverted.bitOrder, Ink::Positive});
            Bytes spareZero = complement;
            // Masking clears the spare bits and keeps the pixels: 0x00, 0x0F becomes 0x00, 0x00.
            // In the 16x16 cell the mask is all ones and nothing changes.
            for (std::size_t i = 0; i < spareZero.size(); ++i)
                spareZero[i] &= cellBits[i];
            // Both forms must decode alike, so the decoder may not take a spare bit for ink or
            // reject it.
            EXPECT_EQ(DecodeGlyph(complement, width, height, inverted), glyph);
            EXPECT_EQ(DecodeGlyph(spareZero, width, height, inverted), glyph);
        }
    }
}

TEST(Layout, ArrangementsAreLayouts) {
    // The worked glyph of the arrangement tests, through both doors.
    GlyphBytes bytes(32, 0);
    // Row 0 inks columns 7 and 8, on either side of the byte boundary, and row 15 is full. The
    // 0x0C in row 1 is not symmetrical, so reversing its bit order shows.
    bytes[0] = 0x01, bytes[1] = 0x80, bytes[2] = 0xA5, bytes[3] = 0x0C, bytes[30] = 0xFF, bytes[31] = 0xFF;
    const Glyph glyph = Glyph::FromRows(16, 16, bytes);
    const ArrangementBytes arranged = BuildArrangements(bytes, SelectFont(1, "."), Scheme{});
    for (const Arrangement arrangement : kArrangements)
        EXPECT_EQ(arranged[PositionOf(arrangement)], EncodeGlyph(glyph, *LayoutOf(arrangement, 16)));
    // An arrangement has a layout only at some heights: this one maps to pages at 16, while the
    // next line expects none for its neighbour at 24.
    EXPECT_EQ(LayoutOf(Arrangement::HalfColumnMsbTop, 16), (Layout{Scan::Pages, BitOrder::MsbFirst, Ink::Positive}));
    EXPECT_FALSE(LayoutOf(Arrangement::HalfColumnLsbTop, 24));
}

TEST(Layout, WordsAndPresets) {
    // Each word must parse back to its own value, so no two values of one kind can share a word.
    for (const Layout layout : AllLayouts()) {
        EXPECT_EQ(ParseScan(ScanWord(layout.scan)), layout.scan);
        EXPECT_EQ(ParseBitOrder(BitOrderWord(layout.bitOrder)), layout.bitOrder);
        EXPECT_EQ(ParseInk(InkWord(layout.ink)), layout.ink);
    }
    EXPECT_FALSE(ParseScan("diagonal"));
    EXPECT_EQ(DescribeLayout({Scan::Pages, BitOrder::LsbFirst, Ink::Positive}),
              "pages, lsb-first, positive (列行, 逆向, 阴码)");
    for (const std::string_view name : {"ssd1306", "sh1106", "st7565", "uc1701", "ks0108", "pcd8544"})
        EXPECT_EQ(FindLayoutPreset(name)->layout, (Layout{Scan::Pages, BitOrder::LsbFirst, Ink::Positive})) << name;
    EXPECT_EQ(FindLayoutPreset("st7920")->layout, kRowLayout);
    // An unknown name gives a null pointer, so a caller must test the result before reading its
    // layout.
    EXPECT_EQ(FindLayoutPreset("hd44780"), nullptr);
}

} // namespace
} // namespace tavelin
