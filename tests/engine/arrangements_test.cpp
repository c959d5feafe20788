/*
 * Checks how the bytes of a glyph are put into five orders, called arrangements, and how those are
 * printed as assembler and C data. The glyphs are made up in memory by small helpers, and the font
 * index only sets the cell size: 1 for 16 pixels, 3 for 24. The expected bytes are worked out by
 * hand, first for a whole glyph and then for single pixels, where a wrong bit order or byte
 * position shows up directly. The remaining tests take the texts apart by their fixed widths, so a
 * change of spacing or line ends breaks them.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "glyph_texts/arrangements.h"
#include "glyph_texts/glyph_row.h"
#include "glyph_texts/hex_text.h"

namespace tavelin {
namespace {

// "01 80 0A5" -> the bytes, written the way the arrangements are described (AsmHex texts).
std::vector<std::uint8_t> Bytes(const std::string &asmHex) {
    // Words are read as base 16, so the assembler's extra zero does no harm: "0A5" gives 0xA5.
    std::vector<std::uint8_t> bytes;
    std::istringstream in(asmHex);
    for (std::string word; in >> word;)
        bytes.push_back(std::uint8_t(std::stoi(word, nullptr, 16)));
    return bytes;
}

// Every word is followed by a space, so further words can be appended directly.
std::string Repeat(const std::string &word, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += word + " ";
    return text;
}

ArrangementBytes Build(GlyphBytes glyph, int fontIndex = 1, Scheme scheme = {}) {
    return BuildArrangements(glyph, SelectFont(fontIndex, "/fonts"), scheme);
}

// r and c count from 1, and the leftmost pixel of a byte is its highest bit. In a 16-pixel cell,
// row 9, column 16 is byte 8 * 2 + 1 = 17, counted from 0, with the value 0x80 >> 7 = 0x01.
GlyphBytes OnePixel(int cellSize, int r, int c) {
    GlyphBytes glyph(std::size_t(cellSize * cellSize / 8), 0);
    const int bytesPerRow = cellSize / 8;
    glyph[std::size_t((r - 1) * bytesPerRow + (c - 1) / 8)] = std::uint8_t(0x80 >> ((c - 1) % 8));
    return glyph;
}

// The made-up 16x16 glyph: row 1 = 01 80, row 2 = A5 0C, row 16 = FF FF.
GlyphBytes WorkedExample() {
    GlyphBytes glyph(32, 0);
    glyph[0] = 0x01, glyph[1] = 0x80, glyph[2] = 0xA5, glyph[3] = 0x0C, glyph[30] = 0xFF, glyph[31] = 0xFF;
    return glyph;
}

TEST(Arrangements, WorkedExampleGivesTheFiveOrders) {
    const ArrangementBytes out = Build(WorkedExample());
    EXPECT_EQ(out[0], Bytes("01 80 0A5 0C " + Repeat("00", 26) + "0FF 0FF"));
    // Two bytes a column, the top row in the lowest bit. Column 1 is set in rows 2 and 16, giving
    // 02 80; column 8 is set in rows 1, 2 and 16, giving 03 80.
    EXPECT_EQ(out[1], Bytes("02 80 00 80 02 80 00 80 00 80 02 80 00 80 03 80 01 80 00 80 00 80 00 80 02 80 02 80 00 "
                            "80 00 80"));
    // The same columns with the bits of each byte reversed: 02 80 becomes 40 01.
    EXPECT_EQ(out[2], Bytes("40 01 00 01 40 01 00 01 00 01 40 01 00 01 0C0 01 80 01 00 01 00 01 00 01 40 01 40 01 00 "
                            "01 00 01"));
    // The upper halves of all sixteen columns come first, then the lower halves, where row 16
    // gives 80 throughout.
    EXPECT_EQ(out[3], Bytes("02 00 02 00 00 02 00 03 01 00 00 00 02 02 00 00 " + Repeat("80", 16)));
    EXPECT_EQ(out[4], Bytes("40 00 40 00 00 40 00 0C0 80 00 00 00 40 40 00 00 " + Repeat("01", 16)));
}

TEST(Arrangements, WorkedExampleTexts) {
    const ArrangementBytes out = Build(WorkedExample());
    EXPECT_EQ(AsmDataText(out[0]), "DB   01h,  80h, 0A5h,  0Ch,  00h,  00h,  00h,  00h\r\n"
                                   "DB   00h,  00h,  00h,  00h,  00h,  00h,  00h,  00h\r\n"
                                   "DB   00h,  00h,  00h,  00h,  00h,  00h,  00h,  00h\r\n"
                                   "DB   00h,  00h,  00h,  00h,  00h,  00h, 0FFh, 0FFh\r\n");
    // Unlike the assembler text, the C text ends without a comma or line break.
    EXPECT_EQ(CDataText(out[0]), "0x01,0x80,0xA5,0x0C,0x00,0x00,0x00,0x00,\r\n"
                                 "0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\r\n"
                                 "0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\r\n"
                                 "0x00,0x00,0x00,0x00,0x00,0x00,0xFF,0xFF");
    const GlyphRow row = MakeGlyphRow("中", kFontCatalogue[1], out);
    EXPECT_EQ(row.tag, "163216");
    EXPECT_EQ(row.fontLabel, "16*16");
    // Columns 2 to 6 hold the assembler texts of arrangements 0 to 4, and columns 7 to 11 the C
    // texts in the same order.
    for (int column = 2; column <= 11; ++column)
        EXPECT_EQ(row.column(column), column <= 6 ? AsmDataText(out[column - 2]) : CDataText(out[column - 7]));
}

TEST(Arrangements, SinglePixels) {
    struct Case {
        int cellSize, r, c;
        std::array<int, 5> byteIndex; // 1-based position of the one non-zero byte, 0 for no bytes at all
        std::array<int, 5> value;
    };
    // In the second case, row 16, column 1 is byte 31 by rows, byte 2 by columns (the lower half
    // of column 1), and byte 17 by half columns, the first after the sixteen upper halves.
    const Case cases[] = {
        {16, 1, 1, {1, 1, 1, 1, 1}, {0x80, 0x01, 0x80, 0x01, 0x80}},
        {16, 16, 1, {31, 2, 2, 17, 17}, {0x80, 0x80, 0x01, 0x80, 0x01}},
        {16, 9, 16, {18, 32, 32, 32, 32}, {0x01, 0x01, 0x80, 0x01, 0x80}},
        {24, 1, 1, {1, 1, 1, 0, 0}, {0x80, 0x01, 0x80, 0, 0}},
        {24, 24, 24, {72, 72, 72, 0, 0}, {0x01, 0x80, 0x01, 0, 0}},
    };
    for (const Case &c : cases) {
        const ArrangementBytes out = Build(OnePixel(c.cellSize, c.r, c.c), c.cellSize == 16 ? 1 : 3);
        for (int a = 0; a < 5; ++a) {
            SCOPED_TRACE(::testing::Message() << "pixel (" << c.r << "," << c.c << ") arrangement " << a);
            if (c.byteIndex[a] == 0) {
                EXPECT_TRUE(out[a].empty());
                continue;
            }
            std::vector<std::uint8_t> expected(std::size_t(c.cellSize * c.cellSize / 8), 0);
            expected[c.byteIndex[a] - 1] = std::uint8_t(c.value[a]);
            // Comparing the whole vector also proves that no other byte was set.
            EXPECT_EQ(out[a], expected);
        }
    }
}

TEST(Arrangements, TextShapes) {
    // Blank glyphs give complete texts; 24-pixel cells have nine lines and no half-column texts.
    for (int fontIndex : {1, 3}) {
        const FontSelection font = SelectFont(fontIndex, "/fonts");
        GlyphBytes glyph(std::size_t(font.glyphByteCount), 0);
        const ArrangementBytes out = BuildArrangements(glyph, font, {});
        const std::size_t lines = std::size_t(font.glyphByteCount / 8);
        for (int a = 0; a < 5; ++a) {
            const std::string asmText = AsmDataText(out[a]), cText = CDataText(out[a]);
            if (out[a].empty()) {
                // Only the 24-pixel font may lack an arrangement.
                EXPECT_EQ(fontIndex, 3);
                EXPECT_TRUE(asmText.empty() && cText.empty());
                continue;
            }
            // A line is "DB ", eight fields of five characters, seven commas and the line break: 3
            // + 40 + 7 + 2 = 52.
            EXPECT_EQ(asmText.size(), lines * 52);
            for (std::size_t line = 0; line < lines; ++line) {
                EXPECT_EQ(asmText.substr(line * 52, 3), "DB ");
                EXPECT_EQ(asmText.substr(line * 52 + 50, 2), "\r\n");
                EXPECT_NE(asmText[line * 52 + 49], ',');
            }
            // Eight times "0x00," and a line break make 42; the last line lacks its comma and line
            // break, hence the 3.
            EXPECT_EQ(cText.size(), lines * 42 - 3);
            EXPECT_EQ(cText.find_first_not_of("0x,\r\n"), std::string::npos);
        }
    }
    const std::vector<std::uint8_t> high{0xA0, 0xFF, 0x0A, 0x9F, 0, 0, 0, 0};
    // A0 and FF get a leading zero because they start with a letter; 0A and 9F start with a digit
    // and need none.
    EXPECT_EQ(AsmDataText(high), "DB  0A0h, 0FFh,  0Ah,  9Fh,  00h,  00h,  00h,  00h\r\n");
    EXPECT_EQ(CDataText(high), "0xA0,0xFF,0x0A,0x9F,0x00,0x00,0x00,0x00");
}

TEST(Arrangements, AsmFieldsParseBackToEveryByte) {
    std::vector<std::uint8_t> all(256);
    for (int b = 0; b < 256; ++b)
        all[std::size_t(b)] = std::uint8_t(b);
    const std::string text = AsmDataText(all);
    std::size_t at = 0;
    for (int b = 0; b < 256; ++b) {
        if (b % 8 == 0) {
            ASSERT_EQ(text.substr(at, 3), "DB ");
            at += 3;
        }
        EXPECT_EQ(text.substr(at, 4), std::string(4 - DecToHex(std::uint8_t(b)).size(), ' ') + DecToHex(std::uint8_t(b)));
        // Steps over the four-character number and its "h", then over a comma, or over the two
        // characters of the line break after every eighth byte.
        at += 5 + (b % 8 == 7 ? 2 : 1);
    }
}

} // namespace
} // namespace tavelin
