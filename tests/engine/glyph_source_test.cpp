// Glyphs for a firmware's text: hanzi from the font file in the chosen cell, printable ASCII from the
// companion file of the same height, and the lookup's failures passed on as they are.
#include <gtest/gtest.h>

#include <fstream>

#include "font/glyph_source.h"
#include "font_fixture.h"
#include "glyph_texts/arrangements.h"

namespace tavelin {
namespace {

using testing::CountingRecord;
using testing::kCodeOfA;
using testing::TempFolder;

// A 12x12 record: row r is the two bytes 0x80 >> (r % 8), 0x00 — a diagonal in the left half.
std::vector<std::uint8_t> Diagonal12() {
    // Rows 8 to 11 wrap round to column 0, since the shift is taken modulo 8: row 9 gives 0x80 >>
    // 1 = 0x40, the same as row 1.
    std::vector<std::uint8_t> record(24, 0);
    for (int r = 0; r < 12; ++r)
        record[std::size_t(2 * r)] = std::uint8_t(0x80 >> (r % 8));
    record[1] = 0xFF; // the right half of row 0, spare bits included
    return record;
}

// Byte k of record ch is ch + k, cut to eight bits, so a glyph's first byte tells which record was
// read. The file starts at the space, so 'A' is record 0x41 - 0x20 = 0x21 and begins 0x21, 0x22.
void WriteAsciiFile(const std::filesystem::path &path, const AsciiFontEntry &entry) {
    std::ofstream out(path, std::ios::binary);
    for (int ch = 0; ch < kAsciiRecordCount; ++ch)
        for (int k = 0; k < entry.recordSize(); ++k)
            out.put(char(ch + k));
}

class GlyphSourceTest : public ::testing::Test {
protected:
    // Hanzi files are written for fonts 0 and 3 only, each holding just 啊, while every ASCII
    // companion is present. The failure test relies on font 1 having no hanzi file.
    void SetUp() override {
        testing::WriteFontFile(SelectFont(0, fonts.path()).fontPath, 24, {{kCodeOfA, Diagonal12()}});
        testing::WriteFontFile(SelectFont(3, fonts.path()).fontPath, 72, {{kCodeOfA, CountingRecord(72)}});
        for (const auto &entry : kAsciiCatalogue)
            WriteAsciiFile(fonts.path() / entry.fileName, entry);
    }
    // GoogleTest builds a fixture object for each test and SetUp fills its folder again, so a test
    // may delete or overwrite fonts here.
    TempFolder fonts;
};

TEST_F(GlyphSourceTest, TwelvePixelGlyphsInTheirOwnCellOrPlacedByTheScheme) {
    Glyph glyph;
    const GlyphSource native({0, fonts.path(), TwelveCell::Native, {}, {}, 0, {}});
    EXPECT_EQ(native.cellSize(), 12);
    ASSERT_EQ(native.Find(U'啊', glyph), LookupResult::GlyphFound);
    EXPECT_EQ(glyph, Glyph::FromRows(12, 12, Diagonal12()));
    // Twelve pixels take one byte and the upper half of the next, so the record's 0xFF becomes
    // 0xF0. The comparison above cannot show this alone, as both of its sides start from the
    // unmasked record.
    EXPECT_EQ(glyph.rows[1], 0xF0) << "the four spare bits are cleared";

    const GlyphSource placed({0, fonts.path(), TwelveCell::Sixteen, Scheme{3, 1}, {}, 0, {}});
    ASSERT_EQ(placed.Hanzi(kCodeOfA, glyph), LookupResult::GlyphFound);
    ASSERT_EQ(glyph.width, 16);
    // The same glyph the window shows: the record moved by the scheme through the arrangements' road.
    GlyphBytes window = Diagonal12();
    // The 24-byte record is padded with zeros to the 32 bytes of a 16x16 cell.
    window.resize(32, 0);
    const ArrangementBytes arranged = BuildArrangements(window, SelectFont(0, fonts.path()), Scheme{3, 1});
    EXPECT_EQ(glyph.rows, arranged[PositionOf(Arrangement::Row)]);
    EXPECT_TRUE(glyph.pixel(1, 3)) << "row 0 column 0 moved down 1 and right 3";
}

TEST_F(GlyphSourceTest, AsciiComesFromTheCompanionOfTheSameHeight) {
    Glyph glyph;
    const GlyphSource big({3, fonts.path(), TwelveCell::Sixteen, {}, {}, 0, {}});
    ASSERT_EQ(big.Find(U'A', glyph), LookupResult::GlyphFound);
    EXPECT_EQ(glyph.width, 12);
    EXPECT_EQ(glyph.height, 24);
    EXPECT_EQ(glyph.rows[0], 'A' - 0x20);
    // Twelve pixels leave four spare bits in each row's second byte: 0x22 & 0xF0 = 0x20.
    EXPECT_EQ(glyph.rows[1], std::uint8_t(('A' - 0x20 + 1) & 0xF0));

    const GlyphSource native({0, fonts.path(), TwelveCell::Native, {}, {}, 0, {}});
    ASSERT_EQ(native.Find(U'~', glyph), LookupResult::GlyphFound);
    EXPECT_EQ(glyph.width, 6);
    // Six pixels keep the upper six bits: 0x5E & 0xFC = 0x5C.
    EXPECT_EQ(glyph.rows[0], std::uint8_t((0x7E - 0x20) & 0xFC));

    ASSERT_EQ(big.Find(U'啊', glyph), LookupResult::GlyphFound);
    EXPECT_EQ(glyph.rows, CountingRecord(72));
}

TEST_F(GlyphSourceTest, FailuresKeepTheLookupsCodes) {
    Glyph glyph;
    const GlyphSource big({3, fonts.path(), TwelveCell::Sixteen, {}, {}, 0, {}});
    EXPECT_EQ(big.Find(U'\t', glyph), LookupResult::NotChinese);
    EXPECT_EQ(big.Find(U'😀', glyph), LookupResult::NotChinese);
    EXPECT_EQ(big.Find(U'啰', glyph), LookupResult::NotInFont);
    EXPECT_EQ(glyph, Glyph(24, 24)) << "a failure leaves a blank cell";

    std::filesystem::remove(fonts.path() / "asc24");
    const GlyphSource noCompanion({3, fonts.path(), TwelveCell::Sixteen, {}, {}, 0, {}});
    EXPECT_EQ(noCompanion.Find(U'A', glyph), LookupResult::FontFileMissing);
    EXPECT_EQ(noCompanion.Find(U'啊', glyph), LookupResult::GlyphFound);

    // The temporary stream closes at the end of this statement, so the three bytes that replace
    // the companion are on disk before the next source is made.
    std::ofstream(fonts.path() / "asc16", std::ios::binary) << "odd";
    const GlyphSource damaged({1, fonts.path(), TwelveCell::Sixteen, {}, {}, 0, {}});
    EXPECT_EQ(damaged.Find(U'A', glyph), LookupResult::FontFileUnreadable);
    EXPECT_EQ(damaged.Find(U'啊', glyph), LookupResult::FontFileMissing) << "no 16x16 hanzi file here";
}

} // namespace
} // namespace tavelin
