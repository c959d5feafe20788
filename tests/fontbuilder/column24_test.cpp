// Converting the classic column-wise 24x24 files: transposed to rows, hanzi placed from 0xB0A1,
// symbols from 0xA1A1.
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>

#include "../engine/font_fixture.h"
#include "column24.h"
#include "font_builder.h"
#include "gb2312_chart.h"
#include "glyph_texts/arrangements.h"
#include "record_view.h"

namespace tavelin::fontbuilder {
namespace {

using testing::Inked;
using testing::Picture;
using testing::RecordOf;

// A column-wise record with the given (row, column) pixels inked.
std::string ColumnRecord(std::initializer_list<std::pair<int, int>> pixels) {
    std::string record(kColumn24RecordSize, '\0');
    for (const auto &[row, column] : pixels)
        record[std::size_t(column) * 3 + row / 8] |= char(0x80 >> (row % 8));
    return record;
}

TEST(Column24Test, TransposesColumnsIntoRows) {
    // Column 0 holds rows 0..7 and row 23 (bytes FF 00 01); column 23 holds row 0 (80 00 00).
    std::string columns(kColumn24RecordSize, '\0');
    columns[0] = '\xFF';
    columns[2] = '\x01';
    columns[69] = '\x80';
    std::array<std::uint8_t, kColumn24RecordSize> rows{};
    TransposeColumn24(std::span<const std::uint8_t, kColumn24RecordSize>(
                          reinterpret_cast<const std::uint8_t *>(columns.data()), kColumn24RecordSize),
                      rows);
    std::array<std::uint8_t, kColumn24RecordSize> expected{};
    expected[0] = 0x80; // row 0: column 0 ...
    expected[2] = 0x01; // ... and column 23
    for (int row = 1; row < 8; ++row)
        expected[row * 3] = 0x80;
    expected[23 * 3] = 0x80;
    EXPECT_EQ(rows, expected);
}

TEST(Column24Test, PlacesHanziFromB0A1AndSymbolsFromA1A1) {
    // Two hanzi records and a symbol file one record longer than zones 1-15, whose extra record must
    // not spill into the hanzi.
    const std::string hanzi = ColumnRecord({{0, 0}, {5, 17}}) + ColumnRecord({{23, 23}});
    std::string symbols(std::size_t(15 * 94 + 1) * kColumn24RecordSize, '\0');
    symbols.replace(std::size_t(1) * kColumn24RecordSize, kColumn24RecordSize, ColumnRecord({{12, 3}}));
    symbols.replace(std::size_t(15 * 94) * kColumn24RecordSize, kColumn24RecordSize, ColumnRecord({{1, 1}}));

    std::string error;
    const auto file = ConvertColumn24(hanzi, symbols, error);
    ASSERT_TRUE(file) << error;
    ASSERT_EQ(file->size(), 87u * 94 * 72);
    EXPECT_TRUE(Inked(*file, 24, 0xB0A1, 0, 0));
    EXPECT_TRUE(Inked(*file, 24, 0xB0A1, 5, 17)) << Picture(*file, 24, 0xB0A1);
    EXPECT_FALSE(Inked(*file, 24, 0xB0A1, 1, 1));
    EXPECT_TRUE(Inked(*file, 24, 0xB0A2, 23, 23)) << Picture(*file, 24, 0xB0A2);
    EXPECT_TRUE(Inked(*file, 24, 0xA1A2, 12, 3)) << Picture(*file, 24, 0xA1A2);
    int inkedRecords = 0;
    for (int index = 0; index < kGb2312CodeCount; ++index)
        inkedRecords += testing::Blank(RecordOf(*file, 24, CodeOfRecord(index))) ? 0 : 1;
    EXPECT_EQ(inkedRecords, 3);
}

TEST(Column24Test, WithoutSymbolsTheSymbolZonesStayEmpty) {
    std::string error;
    const auto file = ConvertColumn24(ColumnRecord({{0, 0}}), std::nullopt, error);
    ASSERT_TRUE(file) << error;
    EXPECT_TRUE(testing::Blank(std::string_view(*file).substr(0, std::size_t(*RecordIndex(0xB0A1)) * 72)));
    EXPECT_TRUE(Inked(*file, 24, 0xB0A1, 0, 0));
}

TEST(Column24Test, FilesOfPartRecordsAreRefusedByName) {
    testing::TempFolder folder;
    const auto good = folder.path() / "HZK24K";
    const auto odd = folder.path() / "HZK24T";
    std::ofstream(good, std::ios::binary) << ColumnRecord({{0, 0}});
    std::ofstream(odd, std::ios::binary) << std::string(100, '\0');
    std::string error;
    EXPECT_FALSE(BuildFromColumn24(good, odd, error));
    EXPECT_EQ(error, odd.string() + " is not a column-wise 24x24 file: its 100 bytes are not a whole number of "
                                    "72-byte records");
    EXPECT_FALSE(BuildFromColumn24(odd, std::nullopt, error));
    EXPECT_NE(error.find(odd.string()), std::string::npos) << error;
    EXPECT_FALSE(BuildFromColumn24(folder.path() / "absent", std::nullopt, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;

    const auto report = BuildFromColumn24(good, std::nullopt, error);
    ASSERT_TRUE(report) << error;
    EXPECT_EQ(report->filled, 1);
}

// Firmware that was fed the classic files expects their column bytes: the program's top-to-bottom
// column order of a converted glyph gives them back.
TEST(Column24Test, ColumnOrderOfAConvertedGlyphIsTheClassicRecord) {
    std::string columns(kColumn24RecordSize, '\0');
    for (int i = 0; i < kColumn24RecordSize; ++i)
        columns[i] = char((i * 37 + 11) & 0xFF);
    std::string error;
    const auto file = ConvertColumn24(columns, std::nullopt, error);
    ASSERT_TRUE(file) << error;
    const auto record = RecordOf(*file, 24, 0xB0A1);
    GlyphBytes glyph(record.begin(), record.end());
    const FontSelection font = SelectFont(4, ".");
    const ArrangementBytes arrangements = BuildArrangements(glyph, font, Scheme{});
    const auto &columnMsbTop = arrangements[PositionOf(Arrangement::ColumnMsbTop)];
    EXPECT_EQ(std::string(columnMsbTop.begin(), columnMsbTop.end()), columns);
}

// The classic Kai pair kept with the project's shared test data, when it is there.
TEST(Column24Test, RealHzk24KaiPairConvertsToUprightGlyphs) {
    const std::filesystem::path folder =
        std::filesystem::path(TAVELIN_SOURCE_DIR) / "../shared/testdata/real-hzk/column24";
    if (!std::filesystem::exists(folder / "HZK24K") || !std::filesystem::exists(folder / "HZK24T"))
        GTEST_SKIP() << "no classic 24x24 files in " << folder;
    std::string error;
    const auto report = BuildFromColumn24(folder / "HZK24K", folder / "HZK24T", error);
    ASSERT_TRUE(report) << error;
    EXPECT_EQ(report->missed.size(), 0u);
    EXPECT_EQ(report->filled, kGb2312CharacterCount - 1);

    // 中 (D6D0): its long vertical stroke is a column of ink near the middle, its box a long row.
    const auto longestRun = [&](bool alongColumns) {
        int longest = 0;
        for (int line = 0; line < 24; ++line) {
            int count = 0;
            for (int along = 0; along < 24; ++along)
                count += Inked(report->fontFile, 24, 0xD6D0, alongColumns ? along : line, alongColumns ? line : along);
            longest = std::max(longest, count);
        }
        return longest;
    };
    EXPECT_GE(longestRun(true), 20) << Picture(report->fontFile, 24, 0xD6D0);
    EXPECT_GE(longestRun(false), 14) << Picture(report->fontFile, 24, 0xD6D0);
}

} // namespace
} // namespace tavelin::fontbuilder
