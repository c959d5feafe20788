/*
 * Builds a small font folder with four known glyphs and checks that bytes can be traced back to
 * their font, character, layout and place in the cell. SetUp writes the files before a test
 * constructs its GlyphIdentifier on that folder. The tests then encode a fixture glyph and compare
 * the matches or their texts. Array text goes the same way through IdentifyArray, while
 * DecodeArray is told the cell and layout instead of searching for them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "check/array_check.h"
#include "check/glyph_identify.h"
#include "font/ascii_font.h"
#include "font_fixture.h"
#include "glyph_texts/arrangements.h"

namespace tavelin {
namespace {

using testing::RandomGlyph;
using testing::TempFolder;

// 中 in the 16x16 Song font, 啊 in the 24x24 Hei font, 写 (12x12, an empty last row and column) in the
// 12x12 font, A in the 8x16 ASCII companion.
class Identify : public ::testing::Test {
protected:
    // The glyph members are already filled when this runs. SelectFont supplies the path for each
    // font index, so the files get the names the identifier looks for.
    void SetUp() override {
        testing::WriteFontFile(SelectFont(1, fonts.path()).fontPath, 32, {{0xD6D0, zhong.rows}});
        testing::WriteFontFile(SelectFont(5, fonts.path()).fontPath, 72, {{0xB0A1, a.rows}});
        // Has to come before the file is written, so that the stored record and the glyph the
        // tests encode stay the same.
        for (int k = 0; k < 12; ++k)
            xie.setPixel(11, k, false), xie.setPixel(k, 11, false);
        testing::WriteFontFile(SelectFont(0, fonts.path()).fontPath, 24, {{0xD0B4, xie.rows}});
        std::vector<std::uint8_t> ascii(std::size_t(kAsciiRecordCount) * 16, 0);
        // 'A' is record 33 counted from the space, so its 16 bytes go to offset 528.
        std::copy(letter.rows.begin(), letter.rows.end(), ascii.begin() + ('A' - 0x20) * 16);
        std::ofstream(fonts.path() / "asc16", std::ios::binary)
            .write(reinterpret_cast<const char *>(ascii.data()), std::streamsize(ascii.size()));
    }

    TempFolder fonts;
    // Fixed seeds give the same pixels on every run, and a different seed for each glyph keeps
    // them apart.
    Glyph zhong = RandomGlyph(16, 16, 1, 3);
    Glyph a = RandomGlyph(24, 24, 2, 3);
    Glyph xie = RandomGlyph(12, 12, 3, 3);
    Glyph letter = RandomGlyph(8, 16, 4, 3);
};

// Keeps the order of the matches, so a test can compare the whole list at once.
std::vector<std::string> Texts(const std::vector<GlyphMatch> &matches) {
    std::vector<std::string> texts;
    for (const GlyphMatch &match : matches)
        texts.push_back(MatchText(match));
    return texts;
}

TEST_F(Identify, FindsEachFontInEveryLayout) {
    const GlyphIdentifier identifier(fonts.path());
    // The three fonts not written here are missing; asc12 and asc24 are left out silently.
    EXPECT_EQ(identifier.missing().size(), 3u);
    struct Case {
        const Glyph &glyph;
        int fontIndex;
        std::uint16_t code;
    };
    // Index -1 stands for a match in an ASCII font, whose code is the plain character value.
    for (const Case &c : {Case{zhong, 1, 0xD6D0}, Case{a, 5, 0xB0A1}, Case{xie, 0, 0xD0B4}, Case{letter, -1, 'A'}}) {
        for (const Layout layout : AllLayouts()) {
            SCOPED_TRACE(std::to_string(c.code) + " " + DescribeLayout(layout));
            const std::vector<GlyphMatch> matches = identifier.Identify(EncodeGlyph(c.glyph, layout));
            // One byte a row: rows and row-columns are the same bytes, and both are named.
            ASSERT_EQ(matches.size(), c.glyph.width <= 8 && (layout.scan == Scan::Rows || layout.scan == Scan::RowColumns)
                                          ? 2u
                                          : 1u)
                << ::testing::PrintToString(Texts(matches));
            // Searched by layout because a narrow glyph has two matches and the wanted one need
            // not be the first.
            const auto it = std::find_if(matches.begin(), matches.end(), [&](const GlyphMatch &m) { return m.layout == layout; });
            ASSERT_NE(it, matches.end());
            EXPECT_EQ(it->fontIndex, c.fontIndex);
            EXPECT_EQ(it->code, c.code);
            EXPECT_EQ(it->width, c.glyph.width);
        }
    }
}

TEST_F(Identify, FindsTwelvePixelGlyphsWhereTheSchemePutThem) {
    const GlyphIdentifier identifier(fonts.path());
    Glyph cell(16, 16);
    // Moves the glyph three rows down and one column right; it ends at row 14 and column 12,
    // inside the 16x16 cell. The match text gives the column offset first, hence "1,3".
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c)
            cell.setPixel(r + 3, c + 1, xie.pixel(r, c));
    const Layout columns{Scan::Columns, BitOrder::MsbFirst, Ink::Positive};
    const std::vector<GlyphMatch> matches = identifier.Identify(EncodeGlyph(cell, columns));
    EXPECT_EQ(Texts(matches), std::vector<std::string>{"写 D0B4, 12*12宋体 in 16*16 at 1,3, 上下列排"});
}

TEST_F(Identify, NamesMatchesAsGlyphToolsDo) {
    const GlyphIdentifier identifier(fonts.path());
    const auto name = [&](const Glyph &glyph, Layout layout) {
        const auto matches = identifier.Identify(EncodeGlyph(glyph, layout));
        // An empty list becomes an empty string, so a missing match fails the comparison instead
        // of reading the front of an empty vector.
        return matches.empty() ? std::string() : MatchText(matches.front());
    };
    EXPECT_EQ(name(zhong, {Scan::Columns, BitOrder::MsbFirst, Ink::Positive}), "中 D6D0, 16*16宋体, 上下列排");
    EXPECT_EQ(name(zhong, {Scan::Pages, BitOrder::LsbFirst, Ink::Inverted}), "中 D6D0, 16*16宋体, 下半列排 阳码");
    // The scan and bit order called 下半列排 for a 16x16 glyph are called 列行 逆向 for a 24x24 one, so
    // the name depends on the cell as well as on the layout.
    EXPECT_EQ(name(a, {Scan::Pages, BitOrder::LsbFirst, Ink::Positive}), "啊 B0A1, 24*24黑体, 列行 逆向");
    EXPECT_EQ(name(xie, kRowLayout), "写 D0B4, 12*12宋体, 横排");
    EXPECT_EQ(name(letter, {Scan::Columns, BitOrder::LsbFirst, Ink::Positive}), "A 41, asc16, 逐列 逆向");
}

TEST_F(Identify, BlankOrUnknownBytesMatchNothing) {
    const GlyphIdentifier identifier(fonts.path());
    // All but one of the records in the 16x16 font file are zero, so without an exception for
    // blank glyphs these bytes would match thousands of codes. The 0xFF bytes are the same case
    // with inverted ink.
    EXPECT_TRUE(identifier.Identify(std::vector<std::uint8_t>(32, 0)).empty());
    EXPECT_TRUE(identifier.Identify(std::vector<std::uint8_t>(72, 0xFF)).empty());
    // A glyph of the right size, but from a seed that no font file here was written with.
    EXPECT_TRUE(identifier.Identify(EncodeGlyph(RandomGlyph(16, 16, 9, 3), kRowLayout)).empty());
    EXPECT_TRUE(identifier.Identify(std::vector<std::uint8_t>(31, 1)).empty());
}

TEST_F(Identify, CheckReportsOfATable) {
    const GlyphIdentifier identifier(fonts.path());
    const Layout pages{Scan::Pages, BitOrder::LsbFirst, Ink::Positive};
    const std::string text = "/* 中 */\n" + CDataText(EncodeGlyph(zhong, pages)) + "\n\n/* ? */\n" +
                             CDataText(std::vector<std::uint8_t>(32, 0x81));
    const ArrayCheck found = IdentifyArray(text, identifier);
    ASSERT_FALSE(found.error);
    EXPECT_EQ(found.glyphs, 2);
    // A glyph that matches nothing is counted and reported, but it is not an error.
    EXPECT_EQ(found.unidentified, 1);
    EXPECT_EQ(found.report, "glyph 1, line 2, column 1 (中): 32 bytes\n中 D6D0, 16*16宋体, 下半列排\n" +
                                GlyphPicture(zhong) + "\nglyph 2, line 8, column 1 (?): 32 bytes\n" +
                                "found in no font, cell and layout\n");

    const ArrayCheck decoded = DecodeArray(text, {16, 16, pages});
    EXPECT_EQ(decoded.glyphs, 2);
    EXPECT_NE(decoded.report.find("glyph 1, line 2, column 1 (中): 32 bytes\n" + GlyphPicture(zhong) + "\n"),
              std::string::npos);
    // A 24x24 glyph needs 72 bytes. The message speaks of 32, the first array alone, although the
    // text holds 64 bytes in two arrays.
    const ArrayCheck wrongCell = DecodeArray(text, {24, 24, pages});
    ASSERT_TRUE(wrongCell.error);
    EXPECT_EQ(wrongCell.error->text(), "line 2, column 1: 32 bytes from here, not a whole number of 72-byte glyphs");
}

TEST(GlyphPicture, OneCharacterPerPixel) {
    // The constructor takes the width first but setPixel the row first, so the second pixel is in
    // row 1, column 2.
    Glyph glyph(3, 2);
    glyph.setPixel(0, 0, true);
    glyph.setPixel(1, 2, true);
    EXPECT_EQ(GlyphPicture(glyph), "■□□\n□□■\n");
}

} // namespace
} // namespace tavelin
