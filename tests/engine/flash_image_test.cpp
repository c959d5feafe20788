// The flash image: sections from font files, the bridge, placement, the header and its checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <zlib.h>

#include "font_fixture.h"
#include "formats/flash_image.h"
#include "text/code_page_936.h"

namespace tavelin {
namespace {

using testing::CountingRecord;
using testing::kCodeOfA;
using testing::TempFolder;
using testing::WriteFontFile;

constexpr std::uint16_t kCodeOfZhong = 0xD6D0; // 中

// Puts four bytes together, least significant first. The last byte is made unsigned before the
// shift, as a promoted int would be shifted into its sign bit. There is no bounds check, so four
// bytes must follow from at.
std::uint32_t Le32(const std::vector<std::uint8_t> &bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

// Gives each test a folder of its own with one hanzi font and one ASCII font. Nearly all of their
// bytes are zero, so the few filled records show whether a section was taken from the right place.
struct FlashFixture : ::testing::Test {
    TempFolder folder;
    // Record 0 counts from 1 to 32 and the record of 啊 from 100 to 131, so the two cannot be
    // mistaken for each other.
    void SetUp() override {
        WriteFontFile(folder.path() / "hzk16宋", 32,
                      {{0xA1A1, CountingRecord(32)}, {kCodeOfA, CountingRecord(32, 100)}});
        std::vector<std::uint8_t> ascii(std::size_t(kAsciiRecordCount) * 16, 0);
        // Records begin at the space, 0x20, so 'A' is record 33 and its top row is byte 33 * 16 =
        // 528.
        ascii[('A' - 0x20) * 16] = 0x81;
        std::ofstream(folder.path() / "asc16", std::ios::binary)
            .write(reinterpret_cast<const char *>(ascii.data()), std::streamsize(ascii.size()));
    }
    // The default, font 1, is the 16x16 font that SetUp writes; another index would look for a
    // file that is not in the folder.
    GlyphSource Source(int font = 1) const {
        return GlyphSource({font, folder.path(), TwelveCell::Native, {}, {}, 0, {}});
    }
};

TEST_F(FlashFixture, HanziSectionInTheFileLayoutIsTheFileItself) {
    const auto outcome = MakeHanziSection(Source(), FlashZones::All, kRowLayout);
    ASSERT_TRUE(outcome.data);
    std::ifstream in(folder.path() / "hzk16宋", std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(outcome.data->bytes, file);
    // 87 zones of 94 positions are 8178 records, or 261696 bytes at 32 bytes each.
    EXPECT_EQ(outcome.data->section.recordCount, 8178u);
    EXPECT_EQ(outcome.data->section.firstCode, 0xA1A1);

    // Hanzi zones only: record 0 is 啊, and the record of 中 moves back by the 15 symbol zones.
    const auto hanzi = MakeHanziSection(Source(), FlashZones::Hanzi, kRowLayout);
    ASSERT_TRUE(hanzi.data);
    // Zones 16 to 87 are 72 zones, so 6768 records remain after the first 1410 are left out.
    EXPECT_EQ(hanzi.data->section.recordCount, 72u * 94u);
    EXPECT_EQ(hanzi.data->section.firstCode, kCodeOfA);
    EXPECT_EQ(std::vector(hanzi.data->bytes.begin(), hanzi.data->bytes.begin() + 32), CountingRecord(32, 100));
}

TEST_F(FlashFixture, SectionsInAnotherLayoutAreTheEngineEncoding) {
    const Layout ssd1306 = FindLayoutPreset("ssd1306")->layout;
    const auto outcome = MakeHanziSection(Source(), FlashZones::All, ssd1306);
    ASSERT_TRUE(outcome.data);
    Glyph glyph;
    ASSERT_EQ(Source().Hanzi(kCodeOfA, glyph), LookupResult::GlyphFound);
    // Record 1410 starts at byte 45120. A layout reorders the bits inside a record but leaves its
    // 32 bytes and its place alone, so the same offset serves for every layout of this font.
    const auto at = std::size_t(*RecordIndex(kCodeOfA)) * 32;
    EXPECT_EQ(std::vector(outcome.data->bytes.begin() + at, outcome.data->bytes.begin() + at + 32),
              EncodeGlyph(glyph, ssd1306));

    const auto ascii =
        MakeAsciiSection(kAsciiCatalogue[1], folder.path(), {Scan::Rows, BitOrder::LsbFirst, Ink::Inverted});
    ASSERT_TRUE(ascii.data);
    // One record for each code from 0x20 to 0x7E.
    EXPECT_EQ(ascii.data->section.recordCount, 95u);
    EXPECT_EQ(ascii.data->bytes[('A' - 0x20) * 16], 0x7E); // 0x81 mirrored is 0x81, inverted 0x7E
    // The space is record 0 and all zero in the file, so inverted ink turns its bytes into 0xFF.
    EXPECT_EQ(ascii.data->bytes[0], 0xFF);
}

TEST_F(FlashFixture, MissingShortAndDamagedFilesAreRefused) {
    struct Case {
        const char *name;
        int records;
        int extraBytes;
        LookupResult result;
    };
    // A count of -1 writes no file at all. One record less still leaves whole records, which
    // counts as a font lacking a character. Five more bytes make 8177 * 72 + 5, which is no
    // multiple of 72, and the file is then taken as damaged.
    const Case cases[] = {
        {"missing", -1, 0, LookupResult::FontFileMissing},
        {"short by a record", kGb2312CodeCount - 1, 0, LookupResult::NotInFont},
        {"ends inside a record", kGb2312CodeCount - 1, 5, LookupResult::FontFileUnreadable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder other;
        if (c.records >= 0) {
            WriteFontFile(other.path() / "hzk24宋", 72, {}, c.records);
            // Opened for appending, so the extra bytes follow the records just written; with none
            // the file keeps its length.
            std::ofstream(other.path() / "hzk24宋", std::ios::binary | std::ios::app) << std::string(c.extraBytes, 'x');
        }
        // Font 3 is the 24x24 font with 72-byte records, whose file name the problem text has to
        // contain.
        const auto outcome = MakeHanziSection(GlyphSource({3, other.path(), TwelveCell::Native, {}, {}, 0, {}}),
                                              FlashZones::Hanzi, kRowLayout);
        EXPECT_FALSE(outcome.data);
        EXPECT_EQ(outcome.problem.result, c.result);
        EXPECT_NE(outcome.problem.detail.find("hzk24宋"), std::string::npos) << outcome.problem.detail;
    }
    // An ASCII file of 94 records lacks '~'.
    TempFolder other;
    std::ofstream(other.path() / "asc12", std::ios::binary) << std::string(94 * 12, '\0');
    const auto ascii = MakeAsciiSection(kAsciiCatalogue[0], other.path(), kRowLayout);
    EXPECT_FALSE(ascii.data);
    EXPECT_EQ(ascii.problem.result, LookupResult::NotInFont);
}

// The HZK12 and HZK16 files in circulation run past zone 87: their first 8178 records are the sections.
TEST(FlashRealFiles, SectionsAreTheFilesRecords) {
    // The folder is found from the source tree, not from the working directory. The test is
    // skipped unless both files are there.
    const std::filesystem::path folder = std::filesystem::path(TAVELIN_SOURCE_DIR) / "../shared/testdata/real-hzk";
    if (!std::filesystem::exists(folder / "hzk16宋") || !std::filesystem::exists(folder / "hzk12宋"))
        GTEST_SKIP() << "no real HZK files in " << folder;
    for (const int font : {0, 1}) {
        const GlyphSource source({font, folder, TwelveCell::Native, {}, {}, 0, {}});
        const auto outcome = MakeHanziSection(source, FlashZones::All, kRowLayout);
        ASSERT_TRUE(outcome.data) << outcome.problem.detail;
        std::ifstream in(source.font().fontPath, std::ios::binary);
        std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The file has to be longer than the section, so that the resize below only cuts it and
        // never fills it up with zeros.
        ASSERT_GT(file.size(), outcome.data->bytes.size());
        file.resize(outcome.data->bytes.size());
        EXPECT_EQ(outcome.data->bytes, file) << font;
    }
    const auto hzk16 =
        MakeHanziSection(GlyphSource({1, folder, TwelveCell::Native, {}, {}, 0, {}}), FlashZones::Hanzi, kRowLayout);
    ASSERT_TRUE(hzk16.data);
    const std::vector<std::uint8_t> start(hzk16.data->bytes.begin(), hzk16.data->bytes.begin() + 8);
    EXPECT_EQ(start, (std::vector<std::uint8_t>{0x00, 0x04, 0x2F, 0x7E, 0xF9, 0x04, 0xA9, 0x04})); // 啊
}

TEST(FlashBridge, MapsEveryGb2312CharacterSortedByCodePoint) {
    const auto all = BridgeEntries(FlashZones::All);
    // 7445 characters have a code; two of these codes are reached from two code points each, which
    // adds two entries.
    EXPECT_EQ(all.size(), 7445u + 2u) << "A1A4 and A1AA in both of their forms";
    // Code page 936's forms and GB2312's own (iconv -f GB2312) reach the same code, through the bridge too.
    for (const auto &[ch, code] :
         {std::pair{U'\u2014', 0xA1AA}, {U'\u2015', 0xA1AA}, {U'\u00B7', 0xA1A4}, {U'\u30FB', 0xA1A4}}) {
        EXPECT_EQ(DoubleByteCode(ch), code) << std::hex << std::uint32_t(ch);
        // Searches by code point alone, since the expected code is compared separately afterwards.
        const auto entry = std::ranges::find(all, ch, &BridgeEntry::codePoint);
        ASSERT_NE(entry, all.end()) << std::hex << std::uint32_t(ch);
        EXPECT_EQ(entry->code, code);
    }
    EXPECT_TRUE(std::ranges::is_sorted(all, std::ranges::less{}, &BridgeEntry::codePoint));
    // In a sorted list equal code points would be neighbours, so finding no equal pair proves that
    // each occurs once and a search by code point has one answer.
    EXPECT_EQ(std::ranges::adjacent_find(all, {}, &BridgeEntry::codePoint), all.end());
    for (const BridgeEntry &entry : all) {
        ASSERT_EQ(DoubleByteCode(entry.codePoint), entry.code) << std::hex << std::uint32_t(entry.codePoint);
        ASSERT_EQ(RecordIndex(entry.code), entry.recordIndex);
    }
    // Five fewer than the 6768 records of these zones, because five positions of the grid hold no
    // character.
    EXPECT_EQ(BridgeEntries(FlashZones::Hanzi).size(), 6763u);

    const auto section = MakeBridgeSection(FlashZones::All);
    // Each entry takes 8 bytes: the code point in the first four, low byte first, and the code in
    // the last two, also low byte first. For 中 the code 0xD6D0 is therefore stored as D0 D6.
    ASSERT_EQ(section.bytes.size(), all.size() * 8u);
    const auto zhong = std::ranges::find(all, U'中', &BridgeEntry::codePoint) - all.begin();
    EXPECT_EQ(Le32(section.bytes, std::size_t(zhong) * 8), std::uint32_t(U'中'));
    EXPECT_EQ(section.bytes[std::size_t(zhong) * 8 + 6], 0xD0);
    EXPECT_EQ(section.bytes[std::size_t(zhong) * 8 + 7], 0xD6);
}

TEST_F(FlashFixture, ImagePlacesSectionsAlignedAndChecksThem) {
    std::vector<FlashSectionData> sections;
    sections.push_back(*MakeAsciiSection(kAsciiCatalogue[1], folder.path(), kRowLayout).data);
    sections.push_back(*MakeHanziSection(Source(), FlashZones::All, kRowLayout).data);
    sections.push_back(MakeBridgeSection(FlashZones::All));
    // The base address is carried in the header, while the section offsets count from the start of
    // the image and do not include it.
    const FlashImage image = AssembleFlashImage(sections, {0x100000, 4096});

    EXPECT_EQ(std::string(image.bytes.begin(), image.bytes.begin() + 4), "TVFI");
    EXPECT_EQ(image.header.headerSize, 24u + 3u * 32u + 4u);
    // The last four header bytes hold the checksum of the 120 bytes before them, so the checksum
    // does not cover itself.
    EXPECT_EQ(Le32(image.bytes, image.header.headerSize - 4),
              crc32(0, image.bytes.data(), image.header.headerSize - 4));
    // The 124-byte header has the first sector to itself. The ASCII section, 95 * 16 = 1520 bytes,
    // fits into the second, so the hanzi start at 8192 and the bridge at 270336.
    const std::uint32_t expectedOffsets[] = {4096, 8192, 8192 + 262144}; // 261696 bytes take 64 sectors
    ASSERT_EQ(image.header.sections.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        const FlashSection &s = image.header.sections[k];
        EXPECT_EQ(s.offset, expectedOffsets[k]);
        EXPECT_EQ(s.length, sections[k].bytes.size());
        EXPECT_EQ(s.crc, crc32(0, sections[k].bytes.data(), s.length));
        EXPECT_TRUE(std::equal(sections[k].bytes.begin(), sections[k].bytes.end(), image.bytes.begin() + s.offset));
    }
    EXPECT_EQ(image.bytes.size(), FlashImageSize(sections, 4096));
    // The last byte before the first section, well past the end of the header at 124.
    EXPECT_EQ(image.bytes[4095], 0xFF); // gaps are erased flash

    const FlashCheck check = CheckFlashImage(image.bytes);
    ASSERT_TRUE(check.ok());
    EXPECT_EQ(check.header->base, 0x100000u);
    EXPECT_EQ(check.header->sections, image.header.sections);

    // One changed byte anywhere that matters is found.
    for (const std::size_t at : {std::size_t(0), std::size_t(30), std::size_t(image.header.headerSize - 1),
                                 std::size_t(8192 + 5), image.bytes.size() - 1}) {
        SCOPED_TRACE(at);
        auto damaged = image.bytes;
        // Flipping one bit always changes the byte, whatever value it had.
        damaged[at] ^= 0x10;
        const FlashCheck bad = CheckFlashImage(damaged);
        EXPECT_FALSE(bad.ok());
        EXPECT_FALSE(bad.problems.empty());
    }
    auto cut = image.bytes;
    cut.pop_back();
    EXPECT_FALSE(CheckFlashImage(cut).ok());
    // The magic and then too few bytes for a header is said as such, not as a missing magic.
    struct Start {
        std::size_t bytes;
        std::string_view problem;
    } const starts[] = {{3, "no TVFI magic"}, {20, "too short for a header: 20 bytes"}};
    // Three bytes cannot hold the four-character magic; twenty hold it but not the 24 fixed bytes
    // of the header. Exactly one problem is expected, so the check has to stop there instead of
    // reading on.
    for (const Start &start : starts) {
        const FlashCheck short_ = CheckFlashImage(std::span(image.bytes).first(start.bytes));
        ASSERT_EQ(short_.problems.size(), 1u);
        EXPECT_NE(short_.problems.front().find(start.problem), std::string::npos) << short_.problems.front();
    }
    // A read-back of more flash than the image holds is the image and some bytes after it.
    auto longer = image.bytes;
    longer.resize(longer.size() + 100, 0xFF);
    const FlashCheck readBack = CheckFlashImage(longer);
    EXPECT_TRUE(readBack.ok());
    EXPECT_EQ(readBack.trailingBytes, 100u);
}

} // namespace
} // namespace tavelin
