#include <gtest/gtest.h>

#include "code_page_936.h"
#include "font_fixture.h"
#include "glyph_lookup.h"

namespace tavelin {
namespace {

using testing::CountingRecord;
using testing::kCodeOfA;
using testing::TempFolder;
using testing::WriteFontFile;

// A font folder holding one fixture file for the entry fontIndex: 啊 with counting bytes, and the
// ideographic space (the record at offset 0) with bytes from 0xC1.
class GlyphLookup : public ::testing::Test {
protected:
    FontSelection makeFont(int fontIndex, int recordCount = kGb2312CodeCount) {
        FontSelection font = SelectFont(fontIndex, folder.path());
        const int size = font.recordSize();
        WriteFontFile(font.fontPath, size, {{kCodeOfA, CountingRecord(size)}, {0xA1A1, CountingRecord(size, 0xC1)}},
                      recordCount);
        return font;
    }
    TempFolder folder;
};

TEST(FontCatalogue, SelectionCopiesTheEntry) {
    struct Case {
        int index;
        int cellSize, glyphByteCount, recordSize;
        const char *label, *tag, *fileName;
    };
    const Case cases[] = {
        {0, 16, 32, 24, "12*12", "123216", "hzk12宋"}, {1, 16, 32, 32, "16*16", "163216", "hzk16宋"},
        {2, 16, 32, 32, "16*16", "163216", "hzk16繁"}, {3, 24, 72, 72, "24*24", "247224", "hzk24宋"},
        {4, 24, 72, 72, "24*24", "247224", "hzk24楷"}, {5, 24, 72, 72, "24*24", "247224", "hzk24黑"},
    };
    for (const Case &c : cases) {
        const FontSelection font = SelectFont(c.index, "/fonts");
        EXPECT_EQ(font.cellSize, c.cellSize);
        EXPECT_EQ(font.glyphByteCount, c.glyphByteCount);
        EXPECT_EQ(font.recordSize(), c.recordSize);
        EXPECT_EQ(FontLabel(font.entry()), c.label);
        EXPECT_EQ(GlyphTag(font.entry()), c.tag);
        EXPECT_EQ(font.fontPath, std::filesystem::path("/fonts") / c.fileName);
        const TagNumbers numbers = ParseGlyphTag(c.tag);
        EXPECT_EQ(numbers.glyphByteCount, c.glyphByteCount);
        EXPECT_EQ(numbers.cellSize, c.cellSize);
    }
}

TEST(FontCatalogue, RecordIndexFollowsTheGrid) {
    EXPECT_EQ(RecordIndex(0xA1A1), 0);
    EXPECT_EQ(RecordIndex(kCodeOfA), 1410);
    EXPECT_EQ(RecordIndex(0xF7FE), kGb2312CodeCount - 1);
    EXPECT_EQ(RecordIndex(0x86AA), std::nullopt); // 啰: GBK, zone byte below 0xA1
    EXPECT_EQ(RecordIndex(0xB040), std::nullopt); // position byte below 0xA1
    for (int index : {0, 93, 94, 1410, kGb2312CodeCount - 1})
        EXPECT_EQ(RecordIndex(CodeOfRecord(index)), index);
}

TEST_F(GlyphLookup, ReadsTheRecordOfAInEachLayout) {
    struct Case {
        int fontIndex;
        std::size_t glyphBytes;
        int recordSize;
    };
    for (const Case c : {Case{0, 32, 24}, Case{1, 32, 32}, Case{3, 72, 72}}) {
        const FontSelection font = makeFont(c.fontIndex);
        GlyphBytes bytes;
        ASSERT_EQ(GetDz(font, U'啊', bytes), LookupResult::GlyphFound);
        ASSERT_EQ(bytes.size(), c.glyphBytes);
        for (std::size_t k = 0; k < bytes.size(); ++k)
            EXPECT_EQ(bytes[k], k < std::size_t(c.recordSize) ? k + 1 : 0) << "font " << c.fontIndex << " byte " << k + 1;
        std::filesystem::remove(font.fontPath);
    }
}

TEST_F(GlyphLookup, IdeographicSpaceIsTheFirstRecord) {
    const FontSelection font = makeFont(1);
    GlyphBytes bytes;
    ASSERT_EQ(GetDz(font, U'\u3000', bytes), LookupResult::GlyphFound);
    EXPECT_EQ(bytes.front(), 0xC1);
    EXPECT_EQ(bytes.back(), 0xC1 + 31);
}

TEST_F(GlyphLookup, ResultCodesAndTheirOrder) {
    const FontSelection font = makeFont(1);
    GlyphBytes bytes{9, 9, 9};
    EXPECT_EQ(GetDz(font, U'A', bytes), LookupResult::NotChinese);
    EXPECT_EQ(bytes, GlyphBytes(32, 0)); // cleared, nothing of an earlier glyph left behind
    EXPECT_EQ(GetDz(font, U'😀', bytes), LookupResult::NotChinese);
    EXPECT_EQ(GetDz(font, U'啰', bytes), LookupResult::NotInFont);

    std::filesystem::remove(font.fontPath);
    for (char32_t ch : {U'A', U'啊', U'啰'})
        EXPECT_EQ(GetDz(font, ch, bytes), LookupResult::FontFileMissing); // the missing file is told first
}

TEST_F(GlyphLookup, ShortAndUnreadableFilesGiveNoBytesOfAnotherCharacter) {
    // Zone 16 ends with record 1503; 啊 is 1410.
    FontSelection font = makeFont(1, 1410);
    GlyphBytes bytes;
    EXPECT_EQ(GetDz(font, U'啊', bytes), LookupResult::NotInFont) << "record wholly past the end";
    EXPECT_EQ(GetDz(font, U'\u3000', bytes), LookupResult::GlyphFound);

    std::filesystem::resize_file(font.fontPath, 1410 * 32 + 10);
    EXPECT_EQ(GetDz(font, U'啊', bytes), LookupResult::FontFileUnreadable) << "file ends inside the record";
    EXPECT_EQ(bytes, GlyphBytes(32, 0));

    std::filesystem::remove(font.fontPath);
    std::filesystem::create_directory(font.fontPath);
    EXPECT_EQ(GetDz(font, U'啊', bytes), LookupResult::FontFileUnreadable);
    EXPECT_EQ(FontImage(font).GetDz(U'啊', bytes), LookupResult::FontFileUnreadable);
}

TEST_F(GlyphLookup, FontImageAnswersLikeTheFile) {
    for (int fontIndex : {0, 1, 3}) {
        const FontSelection font = makeFont(fontIndex, 1411);
        std::filesystem::resize_file(font.fontPath, std::filesystem::file_size(font.fontPath) + 5);
        const FontImage image(font);
        for (char32_t ch : {U'啊', U'\u3000', U'A', U'啰', U'中', U'😀'}) {
            GlyphBytes fromFile, fromImage;
            EXPECT_EQ(GetDz(font, ch, fromFile), image.GetDz(ch, fromImage));
            EXPECT_EQ(fromFile, fromImage);
        }
        std::filesystem::remove(font.fontPath);
        GlyphBytes bytes;
        EXPECT_EQ(FontImage(font).GetDz(U'A', bytes), LookupResult::FontFileMissing);
    }
}

TEST(CodePage936, DoubleByteCodes) {
    EXPECT_EQ(DoubleByteCode(U'啊'), 0xB0A1);
    EXPECT_EQ(DoubleByteCode(U'中'), 0xD6D0);
    EXPECT_EQ(DoubleByteCode(U'\u3000'), 0xA1A1);
    EXPECT_EQ(DoubleByteCode(U'■'), 0xA1F6);
    EXPECT_EQ(DoubleByteCode(U'啰'), 0x86AA);
    EXPECT_EQ(DoubleByteCode(U'A'), std::nullopt);
    EXPECT_EQ(DoubleByteCode(U'😀'), std::nullopt);
    EXPECT_EQ(DoubleByteCode(char32_t(0xD800)), std::nullopt);
    EXPECT_EQ(Utf8ToGbk("中a"), std::string("\xD6\xD0" "a"));
    EXPECT_EQ(GbkToUtf8("\xD6\xD0"), std::string("中"));
    EXPECT_EQ(Utf8ToGbk("😀"), std::nullopt);
}

} // namespace
} // namespace tavelin
