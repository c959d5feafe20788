// The builder on tiny BDF fonts written by the tests: where records land, their bits, the 12-pixel
// padding, zero records elsewhere, the baseline and the placement rules.
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>

#include "../engine/font_fixture.h"
#include "bdf_writer.h"
#include "font_builder.h"
#include "gb2312_chart.h"
#include "record_view.h"

namespace tavelin::fontbuilder {
namespace {

using testing::BdfFont;
using testing::BdfGlyph;
using testing::Inked;
using testing::Picture;
using testing::RecordOf;

class FontBuilderTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const BdfFont &font, const std::string &name = "fixture.bdf") {
        const auto path = folder_.path() / name;
        testing::WriteBdf(path, font);
        return path;
    }

    BuildReport Build(const std::filesystem::path &source, int size) {
        std::string error;
        auto report = BuildFontFile(testing::Options(source, size), error);
        EXPECT_TRUE(report) << error;
        return report.value_or(BuildReport{});
    }

    testing::TempFolder folder_;
};

BdfFont TwelvePixelFont() {
    BdfFont font; // 12 pixels: ascent 10, descent 2
    font.glyphs = {
        // 中 (D6D0): 11 rows standing one row below the baseline
        {0x4E2D,
         0,
         -1,
         {"############", "#....##....#", "#....##....#", "#....##....#", "#....##....#", "#....##....#",
          "#....##....#", "#....##....#", "#....##....#", "#....##....#", "#..........#"}},
        // ， (A3AC): a comma hanging one row below the baseline
        {0xFF0C, 1, -1, {"##", ".#", "#."}},
        // ─ (A9A4): wider than the cell and starting left of it
        {0x2500, -1, 4, {"##############"}},
        // Ａ (A3C1): sticking out on the right
        {0xFF21, 10, 0, {"###", "#.#", "###"}},
    };
    return font;
}

TEST_F(FontBuilderTest, TwelvePixelRecordsLandAtTheirCodesWithFourZeroBitsARow) {
    const BuildReport report = Build(Write(TwelvePixelFont()), 12);
    ASSERT_EQ(report.fontFile.size(), 87u * 94 * 24);
    EXPECT_EQ(report.baseline, 10); // rows 10 and 11 both fit every hanzi; the spare row goes below

    // 中 at record 5029, byte 120696: rows 0..10 of the glyph in rows 0..10, the last row empty.
    const std::vector<std::uint8_t> expected = {0xFF, 0xF0, 0x86, 0x10, 0x86, 0x10, 0x86, 0x10, 0x86, 0x10, 0x86, 0x10,
                                                0x86, 0x10, 0x86, 0x10, 0x86, 0x10, 0x86, 0x10, 0x80, 0x10, 0x00, 0x00};
    const std::string_view atOffset = std::string_view(report.fontFile).substr(120696, 24);
    EXPECT_EQ(std::vector<std::uint8_t>(atOffset.begin(), atOffset.end()), expected)
        << Picture(report.fontFile, 12, 0xD6D0);
}

TEST_F(FontBuilderTest, GlyphsShareOneBaselineAndOnlyBoxDrawingIsClipped) {
    const BuildReport report = Build(Write(TwelvePixelFont()), 12);
    const std::string_view file = report.fontFile;
    // The comma keeps its place under the baseline (rows 8..10), not centred in the cell.
    for (const auto &[row, column] : {std::pair{8, 1}, {8, 2}, {9, 2}, {10, 1}})
        EXPECT_TRUE(Inked(file, 12, 0xA3AC, row, column)) << Picture(file, 12, 0xA3AC);
    EXPECT_FALSE(Inked(file, 12, 0xA3AC, 7, 1));
    // The line is clipped to the whole width of the cell so that it meets its neighbours.
    EXPECT_EQ(RecordOf(file, 12, 0xA9A4).substr(10, 2), std::string("\xFF\xF0", 2)) << Picture(file, 12, 0xA9A4);
    // The letter that sticks out is moved back in: columns 9..11 instead of 10..12.
    EXPECT_TRUE(Inked(file, 12, 0xA3C1, 7, 9));
    EXPECT_TRUE(Inked(file, 12, 0xA3C1, 7, 11));
    EXPECT_FALSE(Inked(file, 12, 0xA3C1, 7, 12)) << Picture(file, 12, 0xA3C1);
}

TEST_F(FontBuilderTest, EverySlotWithoutAGlyphIsAZeroRecordAndIsReported) {
    const BuildReport report = Build(Write(TwelvePixelFont()), 12);
    int inkedRecords = 0;
    for (int index = 0; index < kGb2312CodeCount; ++index)
        inkedRecords += testing::Blank(RecordOf(report.fontFile, 12, CodeOfRecord(index))) ? 0 : 1;
    EXPECT_EQ(inkedRecords, 4);
    EXPECT_EQ(report.filled, 4);
    EXPECT_EQ(report.missed.size(), std::size_t(kGb2312CharacterCount - 1 - 4)); // A1A1 is blank by nature
    EXPECT_EQ(report.missed.front(), 0xA1A2);
    EXPECT_EQ(std::ranges::count(report.missed, 0xD6D0), 0);
}

TEST_F(FontBuilderTest, SixteenAndTwentyFourPixelRecordsPutBitSevenLeft) {
    for (const int size : {16, 24}) {
        SCOPED_TRACE(size);
        BdfFont font;
        font.pixelSize = size;
        font.ascent = size - 2;
        std::vector<std::string> rows(size, std::string(size, '.'));
        rows.front().back() = '#';             // top right
        rows.back().front() = '#';             // bottom left
        font.glyphs = {{0x554A, 0, -2, rows}}; // 啊, B0A1
        const BuildReport report = Build(Write(font, "fixture" + std::to_string(size) + ".bdf"), size);
        const int bytesPerRow = size / 8;
        const int recordSize = bytesPerRow * size;
        ASSERT_EQ(report.fontFile.size(), std::size_t(87 * 94 * recordSize));
        EXPECT_EQ(report.baseline, size - 2);
        const std::string_view record = std::string_view(report.fontFile).substr(1410 * recordSize, recordSize);
        std::string expected(recordSize, '\0');
        expected[bytesPerRow - 1] = '\x01';
        expected[recordSize - bytesPerRow] = '\x80';
        EXPECT_EQ(record, expected) << Picture(report.fontFile, size, 0xB0A1);
        EXPECT_EQ(report.filled, 1);
    }
}

TEST_F(FontBuilderTest, MiddleDotAndDashAreFoundUnderEitherUnicodeMapping) {
    // GB18030 and the fonts put A1A4 at U+00B7 and A1AA at U+2014; glibc's GB2312 at U+30FB and U+2015.
    for (const auto &[dot, dash] : {std::pair{0x00B7u, 0x2014u}, {0x30FBu, 0x2015u}}) {
        BdfFont font;
        font.glyphs = {{dot, 5, 4, {"##", "##"}}, {dash, 0, 4, {"############"}}};
        const BuildReport report = Build(Write(font), 12);
        EXPECT_EQ(report.filled, 2) << std::hex << dot;
        EXPECT_FALSE(testing::Blank(RecordOf(report.fontFile, 12, 0xA1A4)));
        EXPECT_FALSE(testing::Blank(RecordOf(report.fontFile, 12, 0xA1AA)));
    }
}

TEST_F(FontBuilderTest, FontIndexedByGb2312CodesIsReadByCode) {
    // X11 fonts of registry GB2312.1980, encoding 0, number their glyphs by code minus 0x8080.
    BdfFont font;
    font.registry = "GB2312.1980";
    font.encoding = "0";
    font.glyphs = {{0x3021, 0, 0, {"#"}}, {0x5650, 0, 0, {"##"}}}; // 啊 and 中
    const auto source = Write(font);
    const BuildReport report = Build(source, 12);
    EXPECT_EQ(report.filled, 2);
    const auto inkedPixels = [&](std::uint16_t code) {
        return std::ranges::count(Picture(report.fontFile, 12, code), '#');
    };
    EXPECT_EQ(inkedPixels(0xB0A1), 1);
    EXPECT_EQ(inkedPixels(0xD6D0), 2);

    std::string error;
    EXPECT_FALSE(BuildFontFile(testing::Options(source, 12, "", true), error));
    EXPECT_NE(error.find("GB2312"), std::string::npos) << error;
}

TEST_F(FontBuilderTest, SourcesThatCannotServeAreRefusedWithTheirReason) {
    BdfFont latinOnly;
    latinOnly.glyphs = {{'A', 0, 0, {"#"}}};
    const auto latin = Write(latinOnly, "latin.bdf");
    const auto fixture = Write(TwelvePixelFont());
    const auto text = folder_.path() / "notes.txt";
    std::ofstream(text) << "not a font\n";

    struct Case {
        std::filesystem::path source;
        std::string face;
        int size;
        std::string reason;
    };
    const Case cases[] = {
        {folder_.path() / "absent.pcf", "", 12, "no such file"},
        {text, "", 12, "not a font format"},
        {fixture, "", 16, "has no glyphs at 16 pixels (its sizes: 12)"},
        {fixture, "Noto Serif CJK SC", 12, "has no face named \"Noto Serif CJK SC\"; its faces:\n  0: Fixture"},
        {fixture, "3", 12, "no face 3"},
        {latin, "", 12, "has no glyphs for GB2312 characters at 12 pixels"},
        {fixture, "", 65, "size must be from 8 to 64"},
        {fixture, "", 7, "size must be from 8 to 64"},
    };
    for (const Case &c : cases) {
        std::string error;
        EXPECT_FALSE(BuildFontFile(testing::Options(c.source, c.size, c.face), error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(FontBuilderTest, FaceIsChosenByFamilyNameOrIndex) {
    const auto source = Write(TwelvePixelFont());
    for (const std::string face : {"Fixture", "fixture", "0", ""}) {
        std::string error;
        const auto report = BuildFontFile(testing::Options(source, 12, face), error);
        ASSERT_TRUE(report) << face << ": " << error;
        EXPECT_EQ(report->filled, 4);
    }
}

} // namespace
} // namespace tavelin::fontbuilder
