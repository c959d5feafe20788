/*
 * Feeds pasted C, assembler and bare-number texts to ReadArrayText and compares the bytes, labels,
 * start positions and errors that come back. The first tests fix how a text is split into glyphs
 * and in which number base it is read. The error table then ties each fault to a line, a column
 * and a message. The last test closes the loop: glyphs encoded in the layouts of AllLayouts() are
 * printed as data texts and as an export, then must read back to the same bytes.
 */
#include <gtest/gtest.h>

#include "check/array_text.h"
#include "font_fixture.h"
#include "glyph_texts/export_file.h"
#include "layout/layout.h"

namespace tavelin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Drops labels and positions so that a case can be compared on bytes alone, one inner list per
// glyph in reading order.
std::vector<Bytes> BytesOf(const ArrayText &read) {
    std::vector<Bytes> out;
    for (const ArrayGlyph &glyph : read.glyphs)
        out.push_back(glyph.bytes);
    return out;
}

struct FormatCase {
    const char *name;
    std::string text;
    std::vector<Bytes> expected;
};

TEST(ArrayText, ReadsTheFormsPeoplePaste) {
    // The number base depends on the whole text, not on one number: "10, 20" with commas is
    // decimal 10 and 20, while "00 10 10 99" with blanks only is hex 0x10 and 0x99. A new glyph
    // starts at an inner brace, a blank line (also one holding only spaces), a label or a comment
    // line, but not at a plain line break.
    const FormatCase cases[] = {
        {"C with name, braces and comments",
         "// font\nconst unsigned char zhong[4] = {0x3F, 0X3f, /* mid */ 0xa5,\n 0x00};\n", {{0x3F, 0x3F, 0xA5, 0x00}}},
        {"C hex without braces", "0x01,0x02,\r\n0x03,0x04", {{1, 2, 3, 4}}},
        {"C with suffixes and binary", "{0x3Fu, 0b10100101, 7U}", {{0x3F, 0xA5, 7}}},
        {"decimal", "63, 0, 255, 16", {{63, 0, 255, 16}}},
        {"decimal two digits with commas", "10, 20", {{10, 20}}},
        {"assembler", "zhong:\n    DB 3Fh, 0A5h, $3F ; a comment 0x55\n    db 00H,0ffh\n", {{0x3F, 0xA5, 0x3F, 0, 0xFF}}},
        {"assembler decimal", "DB 1, 2, 255", {{1, 2, 255}}},
        {"bare hex with letters", "01 00 7F FE\n", {{0x01, 0x00, 0x7F, 0xFE}}},
        {"bare hex digits only", "00 10 10 99", {{0x00, 0x10, 0x10, 0x99}}},
        {"bare hex run", "3F1200A5 ff", {{0x3F, 0x12, 0x00, 0xA5, 0xFF}}},
        {"glyphs in nested braces", "const uint8_t f[][2] = {\n  {0x01, 0x02}, // 中\n  {0x03, 0x04},\n};",
         {{1, 2}, {3, 4}}},
        {"glyphs between blank lines", "DB 01h,02h\n\n\nDB 03h\r\n   \r\nDB 04h", {{1, 2}, {3}, {4}}},
        {"glyphs after labels", "a: DB 1,2\nb: DB 3\n", {{1, 2}, {3}}},
        {"glyphs after comment lines", "/* 中 */\n0x01,0x02,\n/* 国\n   #..# */\n0x03,\n", {{1, 2}, {3}}},
        {"two C declarations", "const char a[]={1,2}; const char b[]={3};", {{1, 2}, {3}}},
        {"preprocessor and strings", "#include <a.h>\n#define N 3\nconst char *s = \"0x12\";\n{0x05}", {{5}}},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ArrayText read = ReadArrayText(c.text);
        // The streamed text is evaluated only when the assertion fails, so a successful read never
        // dereferences its empty error.
        ASSERT_FALSE(read.error) << read.error->text();
        EXPECT_EQ(BytesOf(read), c.expected);
    }
}

TEST(ArrayText, KeepsWhereEachGlyphStartsAndItsLabel) {
    const ArrayText read = ReadArrayText(";中[16*16]横排\r\nDB   01h,  02h\r\n\r\n"
                                         "{//国 B9FA\r\n  0x03,0x04};\r\n"
                                         "const unsigned char zhong[] PROGMEM = { 5 };\n");
    ASSERT_FALSE(read.error);
    ASSERT_EQ(read.glyphs.size(), 3u);
    EXPECT_EQ(read.glyphs[0].label, "中[16*16]横排");
    EXPECT_EQ(read.glyphs[0].at, (TextPosition{2, 6}));
    EXPECT_EQ(read.glyphs[1].label, "国 B9FA");
    EXPECT_EQ(read.glyphs[1].at, (TextPosition{5, 3}));
    EXPECT_EQ(read.glyphs[2].label, "zhong");
}

TEST(ArrayText, CutsPiecesByTheGlyphSize) {
    const ArrayText read = ReadArrayText("0x01,0x02,0x03,\n0x04,0x05,0x06,\n\n0x07,0x08,0x09", 3);
    ASSERT_FALSE(read.error);
    EXPECT_EQ(BytesOf(read), (std::vector<Bytes>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
    EXPECT_EQ(read.glyphs[1].at, (TextPosition{2, 1}));
}

struct ErrorCase {
    std::string text;
    std::size_t glyphBytes;
    TextPosition at;
    std::string message;
};

TEST(ArrayText, MalformedTextsNameLineAndColumn) {
    const ErrorCase cases[] = {
        {"", 0, {1, 1}, "the text holds no bytes"},
        {"// only a comment\nconst char x[] = {};", 0, {1, 1}, "the text holds no bytes"},
        {"0x01, 0x02,\n  0x1A5", 0, {2, 3}, "\"0x1A5\" is above 255"},
        {"DB 1, 256", 0, {1, 7}, "\"256\" is above 255"},
        {"/* 中文 */ 0x01, 3G", 0, {1, 16}, "\"3G\" is not a byte"},
        {"const char a[] = {63, 7F};", 0, {1, 23}, "\"7F\" is not a byte (write hex as 0x7F or 7Fh)"},
        {"3F 123", 0, {1, 4}, "\"123\" has an odd number of hex digits"},
        {"{1, -1}", 0, {1, 5}, "\"-1\" is negative, not a byte"},
        {"0x01,0x02,0x03,\n\n  0x04,0x05", 3, {3, 3}, "2 bytes from here, not a whole number of 3-byte glyphs"},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.text);
        const ArrayText read = ReadArrayText(c.text, c.glyphBytes);
        ASSERT_TRUE(read.error);
        // An error discards the glyphs before it too: the last case has one whole 3-byte glyph
        // ahead of the 2-byte leftover, yet none is returned.
        EXPECT_TRUE(read.glyphs.empty());
        EXPECT_EQ(read.error->at, c.at);
        EXPECT_EQ(read.error->message, c.message);
    }
    EXPECT_EQ(ReadArrayText("DB 1, 256").error->text(), "line 1, column 7: \"256\" is above 255");
}

// The window's data texts and export records of every layout read back to the same bytes.
TEST(ArrayText, EveryLayoutPrintedByTheWindowReadsBack) {
    for (const int size : {12, 16, 24}) {
        std::vector<Glyph> table;
        for (unsigned k = 0; k < 5; ++k)
            table.push_back(testing::RandomGlyph(size, size, 15 + k, 3));
        table.push_back(Glyph(size, size)); // blank: all zero bytes
        for (const Layout layout : AllLayouts()) {
            SCOPED_TRACE(std::to_string(size) + " " + DescribeLayout(layout));
            std::vector<Bytes> expected;
            std::string asmText, cText, cFlat, exportText;
            std::vector<GlyphRow> rows;
            for (const Glyph &glyph : table) {
                const Bytes bytes = EncodeGlyph(glyph, layout);
                expected.push_back(bytes);
                // The added line break leaves a blank line after each glyph's data, which is what
                // separates the glyphs in this text.
                asmText += AsmDataText(bytes) + "\r\n";
                cText += "{" + CDataText(bytes) + "},\r\n";
                // Nothing here marks where a glyph ends, so reading it back needs the byte count.
                // One count serves the table because its glyphs share a size and a layout.
                cFlat += CDataText(bytes) + ",\r\n";
                GlyphRow row;
                row.character = "中";
                row.tag = "163216";
                // The text goes into slot 0 whatever the layout is, and the export below asks for
                // Arrangement::Row to get it back.
                row.asmTexts[0] = AsmDataText(bytes);
                row.cTexts[0] = CDataText(bytes);
                rows.push_back(row);
            }
            EXPECT_EQ(BytesOf(ReadArrayText(asmText)), expected);
            EXPECT_EQ(BytesOf(ReadArrayText(cText)), expected);
            EXPECT_EQ(BytesOf(ReadArrayText(cFlat, expected[0].size())), expected);
            std::vector<Bytes> twice = expected; // the export file holds assembler records, then C records
            twice.insert(twice.end(), expected.begin(), expected.end());
            EXPECT_EQ(BytesOf(ReadArrayText(ExportAllText(rows, Arrangement::Row))), twice);
        }
    }
}

} // namespace
} // namespace tavelin
