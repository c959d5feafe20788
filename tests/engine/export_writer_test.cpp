/*
 * Checks that exporting glyph rows in blocks gives the same bytes as building the whole text in
 * memory and encoding it afterwards. ManyRows supplies the input of both tests. One test writes
 * files in both encodings and reads them back, the other collects the blocks from a callback and
 * joins them. The second test also compares an arrangement built alone with the same one taken
 * from the full set.
 */
#include <gtest/gtest.h>

#include "font_fixture.h"
#include "glyph_texts/export_writer.h"
#include "text/utf8.h"

namespace tavelin {
namespace {

using testing::ReadWholeFile;
using testing::TempFolder;

// Rows of every font, with glyphs that differ from row to row, many enough to need several blocks.
std::vector<GlyphRow> ManyRows() {
    const std::u32string characters = U"啊中文字库";
    std::vector<GlyphRow> rows;
    for (int k = 0; k < 1200; ++k) {
        const FontSelection font = SelectFont(k % 6, "/fonts");
        GlyphBytes glyph(std::size_t(font.glyphByteCount));
        // The sum is cut to eight bits; byte 2 of row 1 is 7 + 26 = 33.
        for (std::size_t b = 0; b < glyph.size(); ++b)
            glyph[b] = std::uint8_t(k * 7 + b * 13);
        // Five characters against six fonts give 30 different pairs before one repeats, and the
        // scheme offsets run through 0 to 4 and 0 to 2.
        rows.push_back(MakeGlyphRow(Utf8(characters[std::size_t(k) % characters.size()]), font.entry(),
                                    BuildArrangements(glyph, font, Scheme{std::int16_t(k % 5), std::int16_t(k % 3)})));
    }
    return rows;
}

TEST(ExportWriter, RowsGiveTheWholeTextsBytesInEveryArrangementAndEncoding) {
    const std::vector<GlyphRow> rows = ManyRows();
    TempFolder folder;
    // Each pass writes to this same path, so the comparisons hold only if an export replaces the
    // earlier content.
    const auto path = folder.path() / "out.TXT";
    for (const Arrangement a : kArrangements) {
        for (const TextEncoding encoding : {TextEncoding::Gbk, TextEncoding::Utf8}) {
            ASSERT_TRUE(WriteRowsExport(path, rows, a, encoding).ok);
            EXPECT_EQ(ReadWholeFile(path), *EncodeExportText(ExportAllText(rows, a), encoding)) << PositionOf(a);
            ASSERT_TRUE(WriteRowExport(path, rows[3], a, encoding).ok);
            EXPECT_EQ(ReadWholeFile(path), *EncodeExportText(ExportCurrentText(rows[3], a), encoding)) << PositionOf(a);
        }
    }
}

TEST(ExportWriter, HandsOnBoundedBlocksAndOneArrangementIsThatOfAllFive) {
    const std::vector<GlyphRow> rows = ManyRows();
    std::vector<std::size_t> blocks;
    std::string whole;
    ExportWriter writer(Arrangement::ColumnLsbTop, TextEncoding::Gbk, [&](std::string_view block) {
        blocks.push_back(block.size());
        whole += block;
    });
    for (const GlyphRow &row : rows)
        writer.AssemblerRecord(row);
    EXPECT_GE(blocks.size(), 3u) << "blocks go out while records are still being added";
    // Hands on the rest that has not filled a block; the joined text is compared only after this.
    writer.Flush();
    // A block may run past kBlockSize, but by less than 1024 bytes.
    for (const std::size_t size : blocks)
        EXPECT_LT(size, ExportWriter::kBlockSize + 1024);
    std::string expected;
    for (const GlyphRow &row : rows)
        expected += AssemblerRecord(row, Arrangement::ColumnLsbTop);
    EXPECT_EQ(whole, *EncodeExportText(expected, TextEncoding::Gbk));

    // The bytes of one arrangement alone are those of all five at its position, 12x12 scheme included.
    for (int fontIndex = 0; fontIndex < 6; ++fontIndex) {
        const FontSelection font = SelectFont(fontIndex, "/fonts");
        GlyphBytes glyph(std::size_t(font.glyphByteCount));
        for (std::size_t b = 0; b < glyph.size(); ++b)
            glyph[b] = std::uint8_t(0x5B * b + fontIndex);
        for (const Arrangement a : kArrangements) {
            // Two copies, because both calls may move a 12x12 glyph inside the buffer they are
            // given.
            GlyphBytes all = glyph, one = glyph;
            std::vector<std::uint8_t> bytes;
            BuildArrangement(one, font, {3, 1}, a, bytes);
            EXPECT_EQ(bytes, BuildArrangements(all, font, {3, 1})[PositionOf(a)]) << fontIndex << PositionOf(a);
            EXPECT_EQ(one, all) << "the 12x12 glyph is moved alike";
        }
    }
}

} // namespace
} // namespace tavelin
