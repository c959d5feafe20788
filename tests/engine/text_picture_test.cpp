/*
 * Glyph bytes are turned into assembler data text and from there into a picture with one line for
 * each pixel row and one character for each pixel. Most tests go through Picture, which makes that
 * text, and then Lines, which splits the result for comparison row by row. The sizes are also
 * passed to TextPicture directly, to pin which ones are refused, and one test draws from a
 * finished GlyphRow instead. The ruler takes no glyph at all.
 */
#include <gtest/gtest.h>

#include "glyph_texts/arrangements.h"
#include "glyph_texts/text_picture.h"

namespace tavelin {
namespace {

// The end is checked here because CrLfLines also accepts a last line without CR LF and would hide
// its loss.
std::vector<std::string> Lines(const std::string &text) {
    EXPECT_TRUE(text.ends_with("\r\n")) << "the text ends with CR LF";
    return CrLfLines(text);
}

// Counts cells, not bytes: a box character takes three bytes in UTF-8, so std::string's repeat of
// a single char cannot build these rows.
std::string Repeat(const std::string &cell, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += cell;
    return text;
}

std::string Picture(const GlyphBytes &glyph, int cellSize, const PictureSettings &settings = {}) {
    return TextPicture(AsmDataText(glyph), cellSize, int(glyph.size()), settings);
}

TEST(TextPicture, SizesFollowTheCell) {
    for (int cellSize : {16, 24}) {
        const auto lines = Lines(Picture(GlyphBytes(std::size_t(cellSize * cellSize / 8), 0), cellSize));
        ASSERT_EQ(lines.size(), std::size_t(cellSize));
        for (const auto &line : lines)
            EXPECT_EQ(line, Repeat("□", cellSize));
    }
}

TEST(TextPicture, SizesNoGlyphHasGiveAnEmptyPicture) {
    const std::string trs = AsmDataText(GlyphBytes(32, 0xFF));
    // Rows, then bytes. 33 bytes do not divide into 16 rows; 16 * 33 and 257 * 2 divide evenly and
    // must still give nothing.
    const std::pair<int, int> sizes[] = {{0, 32}, {-16, 32}, {16, -32}, {16, 33}, {-1, -1},
                                         {1 << 30, 1 << 30}, {16, 16 * 33}, {257, 257 * 2}};
    for (const auto &[rows, bytes] : sizes)
        EXPECT_EQ(TextPicture(trs, rows, bytes, {}), "") << rows << " rows, " << bytes << " bytes";
    EXPECT_EQ(Lines(TextPicture(trs, 16, 0, {})), std::vector<std::string>(16, "")) << "no bytes: empty lines";
}

TEST(TextPicture, CellsOfARow) {
    GlyphBytes glyph(32, 0);
    glyph[0] = 0x80, glyph[1] = 0x01; // row 1
    glyph[2] = 0xA5;                  // row 2: 3-character AsmHex with its leading "0"
    PictureSettings diamond;
    diamond.displayChar = "◆";
    auto lines = Lines(Picture(glyph, 16, diamond));
    EXPECT_EQ(lines[0], "◆" + Repeat("□", 14) + "◆");
    // 0xA5 is 10100101 in binary, drawn from the highest bit at the left.
    EXPECT_EQ(lines[1], "◆□◆□□◆□◆" + Repeat("□", 8));

    PictureSettings noBackground;
    noBackground.backgroundOn = false;
    lines = Lines(Picture(glyph, 16, noBackground));
    // A blank pixel becomes two spaces, so the 14 between the inked ends take 28.
    EXPECT_EQ(lines[0], "■" + std::string(28, ' ') + "■");
    EXPECT_EQ(lines[2], std::string(32, ' '));
}

TEST(TextPicture, TwelvePixelGlyphShowsItsSchemeBorder) {
    GlyphBytes glyph(32, 0);
    for (int r = 0; r < 12; ++r)
        glyph[std::size_t(2 * r)] = 0xFF, glyph[std::size_t(2 * r + 1)] = 0xF0; // a full 12x12 block
    const FontSelection font = SelectFont(0, "/fonts");
    const GlyphRow row = MakeGlyphRow("啊", font.entry(), BuildArrangements(glyph, font, {2, 2}));
    const auto lines = Lines(TextPictureOfRow(row, {}));
    ASSERT_EQ(lines.size(), 16u);
    for (int r = 1; r <= 16; ++r) {
        // The scheme {2, 2} moves rows 1 to 12 down to 3 to 14, and leaves two blank columns on
        // each side: 2 + 12 + 2 = 16.
        const bool inked = r >= 3 && r <= 14;
        EXPECT_EQ(lines[std::size_t(r - 1)], inked ? "□□" + Repeat("■", 12) + "□□" : Repeat("□", 16)) << r;
    }
}

TEST(TextPicture, CrLfLinesKeepATailWithoutLineEnd) {
    EXPECT_EQ(CrLfLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(CrLfLines("a\r\n"), std::vector<std::string>{"a"});
    EXPECT_TRUE(CrLfLines("").empty());
}

TEST(TextPicture, StartupRuler) {
    const auto lines = Lines(StartupRuler());
    ASSERT_EQ(lines.size(), 48u);
    EXPECT_EQ(lines[0], "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 ");
    EXPECT_EQ(lines[1], "2 □" + std::string(90, ' ') + "■");
    EXPECT_EQ(lines[2], "3");
    EXPECT_EQ(lines[9], "0");
    EXPECT_EQ(lines[47], "8");
}

} // namespace
} // namespace tavelin
