/*
 * Builds glyph rows from made-up bytes, exports them and compares the resulting text, in memory or
 * as read back from disk. ExportAllText and ExportCurrentText compose UTF-8 text, and
 * WriteExportFile converts it, to GBK unless told otherwise, before writing the file. The
 * remaining checks cover replacing an existing file and leaving it untouched when a write fails.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "font_fixture.h"
#include "glyph_texts/export_file.h"

namespace tavelin {
namespace {

using testing::ReadWholeFile;
using testing::TempFolder;

// All bytes but the first are zero, so one known value shows where the data begins in a text. The
// font index decides the glyph's size and byte count; in these tests 0 is 12x12, 1 is 16x16 and 3
// is 24x24.
GlyphRow RowOf(const std::string &character, int fontIndex, std::uint8_t firstByte) {
    const FontSelection font = SelectFont(fontIndex, "/fonts");
    GlyphBytes glyph(std::size_t(font.glyphByteCount), 0);
    glyph[0] = firstByte;
    return MakeGlyphRow(character, font.entry(), BuildArrangements(glyph, font, {}));
}

// An assembler line carries its own line break, while the C line does not: C lines are joined with
// a comma and a break, and the last one has neither.
const std::string kZeroAsmLine = "DB   00h,  00h,  00h,  00h,  00h,  00h,  00h,  00h\r\n";
const std::string kZeroCLine = "0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00";

TEST(ExportFile, AllRowsOfOneRowByteForByte) {
    // A 16x16 glyph has 32 bytes, printed as four lines of eight. 0xA5 becomes 0A5h because
    // assembler hex must start with a digit, and the blank padding keeps the columns aligned.
    const GlyphRow row = RowOf("中", 1, 0xA5);
    const std::string asmText = "DB  0A5h,  00h,  00h,  00h,  00h,  00h,  00h,  00h\r\n" + kZeroAsmLine + kZeroAsmLine +
                                kZeroAsmLine;
    const std::string cText = "0xA5,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\r\n" + kZeroCLine + ",\r\n" + kZeroCLine +
                              ",\r\n" + kZeroCLine;
    // The headings are spelled as GBK bytes, so the comparison covers the conversion as well as
    // the wording.
    const std::string expected = ";\xD6\xD0[16*16]\xBA\xE1\xC5\xC5\r\n" + asmText + "\r\n" + "\r\n" +
                                 "{//\xD6\xD0[16*16]\xBA\xE1\xC5\xC5\r\n" + cText + "};\r\n";
    TempFolder folder;
    const auto path = folder.path() / "all.TXT";
    ASSERT_TRUE(WriteExportFile(path, ExportAllText(std::span(&row, 1), Arrangement::Row)).ok);
    EXPECT_EQ(ReadWholeFile(path), expected);

    ASSERT_TRUE(WriteExportFile(path, ExportCurrentText(row, Arrangement::Row)).ok);
    // The single-row export differs from the full one in two places: no separating blank line
    // before the C record, and no line break after the closing "};".
    EXPECT_EQ(ReadWholeFile(path), ";\xD6\xD0[16*16]\xBA\xE1\xC5\xC5\r\n" + asmText + "\r\n" +
                                  "{//\xD6\xD0[16*16]\xBA\xE1\xC5\xC5\r\n" + cText + "};");
}

TEST(ExportFile, RecordsFollowTheArrangementAndTheRowsSize) {
    const std::vector<GlyphRow> rows{RowOf("中", 1, 0x80), RowOf("文", 0, 0x80), RowOf("啊", 3, 0x80)};
    const std::string all = ExportAllText(rows, Arrangement::HalfColumnMsbTop);
    // A 12x12 row keeps its size text although its texts are of the 16x16 cell.
    EXPECT_NE(all.find(";文[12*12]上半列排\r\n" + rows[1].asmText(Arrangement::HalfColumnMsbTop) + "\r\n"),
              std::string::npos);
    EXPECT_NE(all.find("{//中[16*16]上半列排\r\n" + rows[0].cText(Arrangement::HalfColumnMsbTop) + "};\r\n"),
              std::string::npos);
    // A 24-pixel row has no half-column bytes: a heading with an empty line, and a heading with "};".
    EXPECT_NE(all.find(";啊[24*24]上半列排\r\n\r\n"), std::string::npos);
    EXPECT_TRUE(all.ends_with("{//啊[24*24]上半列排\r\n};\r\n"));
    EXPECT_EQ(ExportCurrentText(rows[2], Arrangement::HalfColumnLsbTop), ";啊[24*24]下半列排\r\n\r\n{//啊[24*24]下半列排\r\n};");
    // Assembler records of all rows in order, one separator line, then the C records in order.
    const auto c1 = all.find("{//中"), c2 = all.find("{//文"), separator = all.find("\r\n\r\n\r\n{//中");
    EXPECT_LT(all.find(";啊"), separator);
    EXPECT_LT(c1, c2);
    // find gives npos, the largest value, when nothing matches, and that would satisfy the "less
    // than" check on the separator. This line rules that case out.
    EXPECT_NE(separator, std::string::npos);
}

TEST(ExportFile, WritingReplacesWholeOrNothing) {
    TempFolder folder;
    const auto path = folder.path() / "glyphs.txt";
    // The old content is much longer than the new, so a write over it in place would leave a tail
    // of x behind.
    std::ofstream(path) << std::string(5000, 'x');
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomically(path, "short").ok);
    EXPECT_EQ(ReadWholeFile(path), "short"); // replaced completely, even when shorter
    struct stat info {};
    ::stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "a replaced file keeps its permissions";

    // A missing parent folder is an error with a reason; the writer does not create it.
    const WriteOutcome missingFolder = WriteFileAtomically(folder.path() / "no-such" / "x.txt", "data");
    EXPECT_FALSE(missingFolder.ok);
    EXPECT_FALSE(missingFolder.reason.empty());

    // A file name that is a folder: the rename fails, the folder stays and no temporary file is left.
    std::filesystem::create_directory(folder.path() / "taken");
    std::filesystem::create_directory(folder.path() / "taken" / "inside");
    EXPECT_FALSE(WriteFileAtomically(folder.path() / "taken", "data").ok);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "taken"));
    // Two entries are expected, glyphs.txt and "taken". The iterator does not descend, so "inside"
    // is not counted, but a leftover temporary file or a created "no-such" would be.
    int entries = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(ReadWholeFile(path), "short");
}

TEST(ExportFile, Utf8OnRequestAndGbkFailuresReported) {
    TempFolder folder;
    const auto path = folder.path() / "utf8.txt";
    ASSERT_TRUE(WriteExportFile(path, "中", TextEncoding::Utf8).ok);
    EXPECT_EQ(ReadWholeFile(path), "中");
    // The emoji has no GBK code, so the conversion fails, and the file must still hold the text of
    // the earlier write.
    EXPECT_FALSE(WriteExportFile(path, "😀", TextEncoding::Gbk).ok);
    EXPECT_EQ(ReadWholeFile(path), "中");
}

} // namespace
} // namespace tavelin
