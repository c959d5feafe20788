/*
 * Checks the way from a character to its glyph: to a code of code page 936, from there to a record
 * index in the 94-column grid, and on to the bytes in a font file. GetDz reads the file at each
 * call and FontImage once when constructed, and both have to give the same result and bytes. The
 * fixture writes small font files which the tests then cut, remove or replace, so a FontImage is
 * constructed only after the file is in the state to be tested. The code page tests at the end
 * need no files.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iostream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "font/glyph_lookup.h"
#include "font_fixture.h"
#include "text/code_page_936.h"
#include "text/utf8.h"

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
    // Writes or overwrites the file of the given font and returns its selection. A glyph whose
    // record lies beyond recordCount is dropped: with 1410 records the file ends just before 啊,
    // with 1411 it ends with 啊.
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
    // The tag joins the pixel size, the glyph's byte count and the cell size, so 123216 reads as
    // 12, 32 and 16. Font 0 is the one whose record, 24 bytes, is smaller than the 32-byte glyph
    // handed out.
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
    // Zone byte 0xB0 is 15 above 0xA1 and the position byte is 0 above it, so the index is 15 * 94
    // + 0.
    EXPECT_EQ(RecordIndex(kCodeOfA), 1410);
    // 86 * 94 + 93 = 8177, the last record of the grid.
    EXPECT_EQ(RecordIndex(0xF7FE), kGb2312CodeCount - 1);
    EXPECT_EQ(RecordIndex(0x86AA), std::nullopt); // 啰: GBK, zone byte below 0xA1
    EXPECT_EQ(RecordIndex(0xB040), std::nullopt); // position byte below 0xA1
    // 93 and 94 are the end of one zone and the start of the next, where a mistake in the division
    // would show.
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
        // For font 0 the 24 bytes of the record come first and the last 8 of the 32 bytes have to
        // be zero; for the other two fonts the record fills the glyph.
        for (std::size_t k = 0; k < bytes.size(); ++k)
            EXPECT_EQ(bytes[k], k < std::size_t(c.recordSize) ? k + 1 : 0)
                << "font " << c.fontIndex << " byte " << k + 1;
        std::filesystem::remove(font.fontPath);
    }
}

TEST_F(GlyphLookup, IdeographicSpaceIsTheFirstRecord) {
    const FontSelection font = makeFont(1);
    GlyphBytes bytes;
    // The code is 0xA1A1 and the index 0, so this fails if index 0 is taken to mean that there is
    // no record.
    ASSERT_EQ(GetDz(font, U'\u3000', bytes), LookupResult::GlyphFound);
    EXPECT_EQ(bytes.front(), 0xC1);
    EXPECT_EQ(bytes.back(), 0xC1 + 31);
}

TEST_F(GlyphLookup, ResultCodesAndTheirOrder) {
    const FontSelection font = makeFont(1);
    // Starts with the wrong length and with other values, so that both the resizing and the
    // clearing show.
    GlyphBytes bytes{9, 9, 9};
    EXPECT_EQ(GetDz(font, U'A', bytes), LookupResult::NotChinese);
    EXPECT_EQ(bytes, GlyphBytes(32, 0)); // cleared, nothing of an earlier glyph left behind
    EXPECT_EQ(GetDz(font, U'😀', bytes), LookupResult::NotChinese);
    // This character has a code, 0x86AA, but one outside the grid, which is a different answer
    // from having no double-byte code at all.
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

    // Makes the file longer, not shorter: 10 of the 32 bytes of the record of 啊 are now there, and
    // none of them may be handed out.
    std::filesystem::resize_file(font.fontPath, 1410 * 32 + 10);
    EXPECT_EQ(GetDz(font, U'啊', bytes), LookupResult::FontFileUnreadable) << "file ends inside the record";
    EXPECT_EQ(bytes, GlyphBytes(32, 0));

    std::filesystem::remove(font.fontPath);
    // A directory under the font's name exists, so it is not reported as missing, but it cannot be
    // read as a font.
    std::filesystem::create_directory(font.fontPath);
    EXPECT_EQ(GetDz(font, U'啊', bytes), LookupResult::FontFileUnreadable);
    EXPECT_EQ(FontImage(font).GetDz(U'啊', bytes), LookupResult::FontFileUnreadable);
}

TEST_F(GlyphLookup, FontImageAnswersLikeTheFile) {
    for (int fontIndex : {0, 1, 3}) {
        const FontSelection font = makeFont(fontIndex, 1411);
        // Five odd bytes at the end leave the file without a whole number of records. Only the
        // agreement of the two lookups is tested here, not a particular result.
        std::filesystem::resize_file(font.fontPath, std::filesystem::file_size(font.fontPath) + 5);
        const FontImage image(font);
        for (char32_t ch : {U'啊', U'\u3000', U'A', U'啰', U'中', U'😀'}) {
            GlyphBytes fromFile, fromImage;
            EXPECT_EQ(GetDz(font, ch, fromFile), image.GetDz(ch, fromImage));
            EXPECT_EQ(fromFile, fromImage);
        }
        std::filesystem::remove(font.fontPath);
        GlyphBytes bytes;
        // Constructing the image on a missing file does not fail; the result comes out at the
        // lookup, and again before the character is looked at.
        EXPECT_EQ(FontImage(font).GetDz(U'A', bytes), LookupResult::FontFileMissing);
    }
}

// The window (GetDz, a file read per character) and the command line (FontImage, one read) must answer
// alike for every state the font file can be in, in the order GetDz documents.
TEST_F(GlyphLookup, BothLookupPathsAgreeOnEveryFontCondition) {
    using R = LookupResult;
    constexpr R Found = R::GlyphFound, Missing = R::FontFileMissing, NotChinese = R::NotChinese,
                NotInFont = R::NotInFont, Unreadable = R::FontFileUnreadable;
    const bool root = ::geteuid() == 0; // root reads a file of mode 000
    struct Condition {
        const char *name;
        std::function<bool(const std::filesystem::path &)> make; // false: cannot be made here
        R a, space, gbkOnly;                                     // 啊, U+3000 (record 0), 丂
    };
    const auto font = [this](int records) {
        // The count is captured by value, because the returned function is called long after this
        // one has ended.
        return [this, records](const std::filesystem::path &) { return makeFont(1, records), true; };
    };
    // 丂 gives NotInFont even for a folder, a FIFO or a damaged file: its code has no record, and
    // that is decided before the content matters. Only a missing file is told earlier. The FIFO
    // also shows that neither lookup waits for data, since a plain blocking open for reading would
    // hang without a writer.
    const Condition conditions[] = {
        {"missing", [](const auto &) { return true; }, Missing, Missing, Missing},
        {"folder", [](const auto &p) { return std::filesystem::create_directory(p); }, Unreadable, Unreadable,
         NotInFont},
        {"FIFO", [](const auto &p) { return ::mkfifo(p.c_str(), 0644) == 0; }, Unreadable, Unreadable, NotInFont},
        {"socket",
         [](const auto &p) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // An equal length is refused too, because strcpy also writes the terminating zero.
             if (p.string().size() >= sizeof address.sun_path)
                 return false;
             std::strcpy(address.sun_path, p.c_str());
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             // Binding creates the socket's entry in the folder, and it stays there after the
             // descriptor is closed.
             const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
             ::close(fd);
             return bound;
         },
         Unreadable, Unreadable, NotInFont},
        {"mode 000", [&](const auto &p) { return makeFont(1), ::chmod(p.c_str(), 0) == 0; }, root ? Found : Unreadable,
         root ? Found : Unreadable, NotInFont},
        {"empty", font(0), Unreadable, Unreadable, NotInFont}, // a damaged file, not a font without glyphs
        {"short: ends before 啊", font(1410), NotInFont, Found, NotInFont},
        {"cut inside the record of 啊",
         [&](const auto &p) { return makeFont(1, 1411), (std::filesystem::resize_file(p, 1410 * 32 + 5), true); },
         Unreadable, Unreadable, NotInFont}, // not whole records: damaged, whichever record is asked for
        {"whole", font(kGb2312CodeCount), Found, Found, NotInFont},
        {"all the grid reaches", font(kAddressableRecords), Found, Found, NotInFont},
        {"longer than any font file (sparse)",
         [&](const auto &p) {
             makeFont(1);
             // Extends the file to 64 GiB with a hole that takes up no disk space. A lookup that
             // read it whole before looking at the size would need that much memory.
             return ::truncate(p.c_str(), std::int64_t(64) << 30) == 0;
         },
         Unreadable, Unreadable, NotInFont},
    };
    struct Character {
        char32_t ch;
        R Condition::*expected; // nothing: the same for every condition but a missing file
        R otherwise;
    };
    const Character characters[] = {{U'啊', &Condition::a, Found},
                                    {U'\u3000', &Condition::space, Found},
                                    {U'丂', &Condition::gbkOnly, Found},
                                    {U'A', nullptr, NotChinese},
                                    {U'😀', nullptr, NotChinese}};
    for (const Condition &condition : conditions) {
        const FontSelection selection = SelectFont(1, folder.path());
        // Removes directories as well as files, and clears what a skipped condition has left,
        // since skipping bypasses the removal at the end of the loop.
        std::filesystem::remove_all(selection.fontPath);
        if (!condition.make(selection.fontPath)) {
            std::cout << "skipped here: " << condition.name << '\n';
            continue;
        }
        const FontImage image(selection);
        for (const Character &c : characters) {
            // The characters without a column of their own depend only on whether the file exists,
            // and the column for 啊 is Missing in just that condition.
            const R expected = c.expected ? condition.*c.expected : condition.a == Missing ? Missing : c.otherwise;
            // The two buffers start out different, so they can be equal afterwards only if both
            // lookups have set them.
            GlyphBytes fromFile{1}, fromImage{2};
            EXPECT_EQ(GetDz(selection, c.ch, fromFile), expected) << condition.name << " " << std::uint32_t(c.ch);
            EXPECT_EQ(image.GetDz(c.ch, fromImage), expected) << condition.name << " " << std::uint32_t(c.ch);
            EXPECT_EQ(fromFile, fromImage) << condition.name;
            EXPECT_EQ(fromFile.size(), 32u);
            // Only 啊 and U+3000 can be found here, so the record is the one counting from 1 or the
            // one counting from 0xC1.
            if (expected != Found)
                EXPECT_EQ(fromFile, GlyphBytes(32, 0)) << condition.name;
            else
                EXPECT_EQ(fromFile, CountingRecord(32, c.ch == U'啊' ? 1 : 0xC1)) << condition.name;
        }
        std::filesystem::remove_all(selection.fontPath);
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
    // Half of a surrogate pair is no character and has no code.
    EXPECT_EQ(DoubleByteCode(char32_t(0xD800)), std::nullopt);
    // The literal is split because a hexadecimal escape takes in all the hexadecimal digits that
    // follow, and "a" is one of them.
    EXPECT_EQ(Utf8ToGbk("中a"), std::string("\xD6\xD0"
                                            "a"));
    EXPECT_EQ(GbkToUtf8("\xD6\xD0"), std::string("中"));
    EXPECT_EQ(Utf8ToGbk("😀"), std::nullopt);
}

// Codes learnt from GB2312's rows in bulk must be the ones the converter gives each character alone.
TEST(CodePage936, EveryCharacterHasTheCodeTheConverterGivesIt) {
    int coded = 0;
    // Starts after ASCII, whose characters have one-byte codes, and ends with the last code point
    // of 16 bits.
    for (char32_t ch = 0x80; ch <= 0xFFFF; ++ch) {
        if ((ch >= 0xD800 && ch <= 0xDFFF) || ch == U'\u2015' || ch == U'\u30FB')
            continue; // no characters; GB2312's own forms of A1AA and A1A4, above
        const auto gbk = Utf8ToGbk(Utf8(ch));
        std::optional<std::uint16_t> expected;
        // Two bytes with the high bit set in the first are a double-byte code; D6 D0 becomes
        // 0xD6D0. The casts keep a signed char from spreading its sign bit into the upper byte.
        if (gbk && gbk->size() == 2 && (std::uint8_t((*gbk)[0]) & 0x80))
            expected = std::uint16_t(std::uint8_t((*gbk)[0]) << 8 | std::uint8_t((*gbk)[1]));
        ASSERT_EQ(DoubleByteCode(ch), expected) << std::hex << unsigned(ch);
        coded += expected.has_value();
    }
    // Without this the test would also pass if both sides gave no code for any character.
    EXPECT_GT(coded, 21000); // GBK's double-byte characters
}

} // namespace
} // namespace tavelin
