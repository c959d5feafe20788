// The six font files the build makes in the program's folder: whole, complete and well placed.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "font/ascii_font.h"
#include "font/font_catalogue.h"
#include "font/glyph_lookup.h"
#include "font_builder.h"
#include "gb2312_chart.h"
#include "record_view.h"

namespace tavelin::fontbuilder {
namespace {

using testing::Inked;
using testing::Picture;

// The bytes of the file of catalogue entry fontIndex, as the build left it.
std::string ReadFontFile(int fontIndex) {
    // The catalogue holds bare file names, so each is looked up in the folder the build fills.
    const auto path = std::filesystem::path(TAVELIN_BIN_DIR) / std::string(kFontCatalogue[fontIndex].fileName);
    // Binary mode keeps the bytes as stored; the offset arithmetic of the tests depends on it.
    std::ifstream file(path, std::ios::binary);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. A missing file therefore comes back as an empty string, which SetUp turns
    // into a fatal failure.
    EXPECT_TRUE(file) << path << " is missing: build the target tavelin_fonts";
    // Stream buffer iterators copy raw bytes; formatted input would skip those that look like
    // whitespace.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The parameter is an index into kFontCatalogue, so each test below runs once for each catalogue
// entry.
class FontFilesSetupTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        const FontEntry &entry = kFontCatalogue[GetParam()];
        // A 24-byte record is twelve rows of two bytes, so such an entry counts as 12 pixels
        // whatever its cellSize says.
        size_ = entry.recordSize == 24 ? 12 : entry.cellSize;
        file_ = ReadFontFile(GetParam());
        // A fatal failure here keeps the test body from running, so no record is cut from an empty
        // string.
        ASSERT_FALSE(file_.empty());
    }

    // The lowest and highest rows and columns with ink in a record, as {top, bottom, left, right}.
    std::array<int, 4> InkBox(std::uint16_t code) const {
        // The start values lie outside the cell so that the first inked pixel replaces them all. A
        // blank record keeps them: top and left equal to size_, bottom and right -1.
        std::array<int, 4> box{size_, -1, size_, -1};
        for (int row = 0; row < size_; ++row) {
            for (int column = 0; column < size_; ++column) {
                if (Inked(file_, size_, code, row, column))
                    box = {std::min(box[0], row), std::max(box[1], row), std::min(box[2], column),
                           std::max(box[3], column)};
            }
        }
        return box;
    }

    int size_ = 0;
    std::string file_;
};

// Coverage is checked from both sides: the characters of the chart must have ink, and the slots
// outside it must have none.
TEST_P(FontFilesSetupTest, HoldsEveryVisibleGb2312CharacterAndNothingElse) {
    // Fatal, since the record offsets used below hold only for a file of exactly this size.
    ASSERT_EQ(file_.size(), FontFileSize(size_));
    // A report is made by hand around the finished file, so that CountCoverage judges the bytes on
    // disk.
    BuildReport report;
    report.size = size_;
    report.fontFile = file_;
    CountCoverage(report);
    // One less than the chart, because the ideographic space has no ink to count.
    EXPECT_EQ(report.filled, kGb2312CharacterCount - 1);
    EXPECT_TRUE(report.missed.empty()) << report.missed.size() << " missed, the first " << std::hex
                                       << (report.missed.empty() ? 0 : report.missed.front());
    EXPECT_TRUE(testing::Blank(testing::RecordOf(file_, size_, kIdeographicSpaceCode)));

    // The file has 87 x 94 = 8178 records and the chart 7445 characters, which leaves 733 slots
    // that must be blank.
    std::vector<bool> assigned(kGb2312CodeCount, false);
    for (const ChartEntry &entry : Gb2312Chart())
        assigned[entry.recordIndex] = true;
    int inkedUnassigned = 0;
    for (int index = 0; index < kGb2312CodeCount; ++index)
        inkedUnassigned += !assigned[index] && !testing::Blank(testing::RecordOf(file_, size_, CodeOfRecord(index)));
    EXPECT_EQ(inkedUnassigned, 0);
}

TEST_P(FontFilesSetupTest, PunctuationSitsLowAndBoxLinesReachTheCellEdges) {
    // The ink must start in the lower half and in the left half: for 12 pixels, top row 6 or below
    // and left column 5 or less. A blank record would pass the first check with top = size_, but
    // fails the second with left = size_.
    for (const std::uint16_t code : {0xA3ACu, 0xA1A3u}) { // ， and 。
        const auto box = InkBox(std::uint16_t(code));
        EXPECT_GE(box[0], size_ / 2) << Picture(file_, size_, std::uint16_t(code));
        EXPECT_LT(box[2], size_ / 2) << Picture(file_, size_, std::uint16_t(code));
    }
    // Lines must touch both edges of the cell, or a table drawn with them would show gaps between
    // neighbouring characters.
    const auto horizontal = InkBox(0xA9A4); // ─
    EXPECT_EQ(horizontal[2], 0) << Picture(file_, size_, 0xA9A4);
    EXPECT_EQ(horizontal[3], size_ - 1) << Picture(file_, size_, 0xA9A4);
    const auto vertical = InkBox(0xA9A6); // │
    EXPECT_EQ(vertical[0], 0) << Picture(file_, size_, 0xA9A6);
    EXPECT_EQ(vertical[1], size_ - 1) << Picture(file_, size_, 0xA9A6);
    // The cross meets both lines where they run.
    const auto cross = InkBox(0xA9E0); // ┼
    EXPECT_EQ(cross, (std::array<int, 4>{0, size_ - 1, 0, size_ - 1})) << Picture(file_, size_, 0xA9E0);
    // The horizontal line's top row must be inked at the cross's left edge, and the vertical
    // line's left column at its top edge. Touching the edges is not enough: arms at another height
    // would not join the lines.
    EXPECT_TRUE(Inked(file_, size_, 0xA9E0, horizontal[0], 0));
    EXPECT_TRUE(Inked(file_, size_, 0xA9E0, 0, vertical[2]));
}

// Range leaves out its end, so the indices run from 0 to size() - 1, and the tests are named
// Font0, Font1 and so on.
INSTANTIATE_TEST_SUITE_P(SixFiles, FontFilesSetupTest, ::testing::Range(0, int(kFontCatalogue.size())),
                         [](const ::testing::TestParamInfo<int> &info) { return "Font" + std::to_string(info.param); });

TEST(TwelvePixelFontFileTest, RowsLeaveTheirLastFourBitsZero) {
    const std::string file = ReadFontFile(kTwelvePixelFontIndex);
    ASSERT_EQ(file.size(), FontFileSize(12));
    // Each row is two bytes, so the odd offsets are the second bytes of rows throughout the file.
    // Their high four bits are columns 8 to 11; the low four lie outside the cell.
    for (std::size_t byte = 1; byte < file.size(); byte += 2)
        ASSERT_EQ(file[byte] & 0x0F, 0) << "byte " << byte;
}

// The three ASCII companions: 95 records each, every visible character inked within the cell's width, the
// space blank, and letters standing on one baseline with descenders below it.
TEST(AsciiCompanionFilesTest, HoldEveryPrintableCharacterOnOneBaseline) {
    // For a 12-pixel entry with one byte a row, a file is 95 x 12 = 1140 bytes.
    for (const AsciiFontEntry &entry : kAsciiCatalogue) {
        SCOPED_TRACE(std::string(entry.fileName));
        const std::filesystem::path folder(TAVELIN_BIN_DIR);
        ASSERT_EQ(std::filesystem::file_size(folder / entry.fileName), std::uintmax_t(95 * entry.recordSize()));
        const AsciiFont font(entry, folder);
        // Returns the last row with ink, or -1 for a blank glyph. Rows are visited from the top,
        // so the last assignment is the lowest row.
        const auto lowestRow = [&](char32_t ch) {
            Glyph glyph;
            EXPECT_EQ(font.Find(ch, glyph), LookupResult::GlyphFound);
            int lowest = -1;
            for (int r = 0; r < glyph.height; ++r) {
                for (int c = 0; c < glyph.width; ++c)
                    lowest = glyph.pixel(r, c) ? r : lowest;
            }
            return lowest;
        };
        // Starts one past the first character, since that is the space, which must be blank.
        for (char32_t ch = kFirstAscii + 1; ch <= kLastAscii; ++ch)
            EXPECT_GE(lowestRow(ch), 0) << char(ch) << " is blank";
        EXPECT_EQ(lowestRow(U' '), -1);
        // Letters and digits without descenders must end on the same row; "g" must end on a larger
        // row number, which is lower in the cell.
        EXPECT_EQ(lowestRow(U'x'), lowestRow(U'A'));
        EXPECT_EQ(lowestRow(U'1'), lowestRow(U'A'));
        EXPECT_GT(lowestRow(U'g'), lowestRow(U'A'));
    }
}

} // namespace
} // namespace tavelin::fontbuilder
