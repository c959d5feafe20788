// tavelin-cli flash as firmware uses it: the image read back through the generated C reader, compiled
// with the system's C compiler into a host program whose read callback reads the image file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <random>
#include <regex>
#include <sstream>

#include "cli_run.h"
#include "cli_support.h"
#include "font/glyph_source.h"
#include "formats/flash_image.h"
#include "text/code_page_936.h"

namespace tavelin::cli {
namespace {

using testing::ReadWholeFile;
using testing::RunCli;
using testing::RunProgram;
using testing::TempFolder;

void WriteBytes(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes) {
    // Binary mode keeps bytes such as 0x0A and 0x0D as they are on every platform. The stream is a
    // temporary that closes at the end of the statement, so the file is complete when the function
    // returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

std::string Upper(std::string text) {
    // std::toupper is undefined for a negative char, hence the unsigned parameter of the lambda.
    // The function turns a section name into the macro's form: TVF_hzk16_song becomes
    // TVF_HZK16_SONG.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char x) { return char(std::toupper(x)); });
    return text;
}

std::vector<std::uint8_t> RandomBytes(std::size_t count, unsigned seed) {
    // The standard fixes mt19937's sequence for a seed, so the same seed gives the same font file
    // on each run and a failure can be repeated. Each byte is the low 8 bits of one 32-bit draw.
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(count);
    for (auto &byte : bytes)
        byte = std::uint8_t(random());
    return bytes;
}

// Six full font files and three ASCII files of random records: every misplaced record shows.
struct FontFolder {
    TempFolder folder;
    FontFolder() {
        // A file is the record count times the record size: 8178 codes of 72 bytes make 588816.
        // Catalogue positions seed the hanzi files and heights seed the ASCII files, so that no
        // two start the same sequence; equal seeds would make a record read from the wrong font
        // look right.
        for (std::size_t k = 0; k < kFontCatalogue.size(); ++k)
            WriteBytes(folder.path() / kFontCatalogue[k].fileName,
                       RandomBytes(std::size_t(kGb2312CodeCount) * kFontCatalogue[k].recordSize, unsigned(k)));
        for (const AsciiFontEntry &entry : kAsciiCatalogue)
            WriteBytes(folder.path() / entry.fileName,
                       RandomBytes(std::size_t(kAsciiRecordCount) * entry.recordSize(), unsigned(entry.height)));
    }
    std::string dir() const { return folder.path().string(); }
};

struct Section {
    std::string name; // "hzk16_song"
    bool ascii;
    std::vector<std::uint8_t> expected; // every record, in code order, as the engine makes it
};

// Builds what the reader must return without touching the image: each glyph comes from the font
// file through GlyphSource and is encoded in the layout the command was told to use. Font, layout,
// cell and scheme must therefore mirror the test's command line, or the records will differ.
Section HanziSection(const FontFolder &fonts, int font, Layout layout, TwelveCell cell, Scheme scheme,
                     FlashZones zones) {
    const GlyphSource source({font, fonts.folder.path(), cell, scheme, {}, 0, {}});
    FlashSection hanzi;
    hanzi.source = std::uint8_t(font);
    Section section{FlashSectionName(hanzi), false, {}};
    Glyph glyph;
    // Starts at the record of the first code and runs to the end of the grid: with 0xB0A1 as first
    // code that is record 1410, which leaves 8178 - 1410 = 6768 records. Code order matters, since
    // the dump is compared byte by byte.
    for (int index = *RecordIndex(FirstCodeOf(zones)); index < kGb2312CodeCount; ++index) {
        EXPECT_EQ(source.Hanzi(CodeOfRecord(index), glyph), LookupResult::GlyphFound);
        const auto bytes = EncodeGlyph(glyph, layout);
        section.expected.insert(section.expected.end(), bytes.begin(), bytes.end());
    }
    return section;
}

Section AsciiSection(const FontFolder &fonts, const AsciiFontEntry &entry, Layout layout) {
    const AsciiFont font(entry, fonts.folder.path());
    Section section{std::string(entry.fileName), true, {}};
    Glyph glyph;
    // Both ends are included, to match the host's loop from 0x20 to 0x7E: 95 records. The
    // catalogue's file name serves as the section name, so it has to be usable inside a C
    // identifier.
    for (char32_t ch = kFirstAscii; ch <= kLastAscii; ++ch) {
        EXPECT_EQ(font.Find(ch, glyph), LookupResult::GlyphFound);
        const auto bytes = EncodeGlyph(glyph, layout);
        section.expected.insert(section.expected.end(), bytes.begin(), bytes.end());
    }
    return section;
}

// A host program over the generated reader: checks the image, dumps every record of every section
// through the address and glyph functions, then looks the code points of POINTS up through the bridge
// and dumps the glyph of each found one from the first hanzi section.
std::string HostProgram(const std::vector<Section> &sections) {
    // The callback receives flash addresses, while the file begins at the base, so TVF_BASE is
    // taken off before seeking. With one argument the host runs the two checks and stops; with
    // three it also dumps. The exit status tells where it stopped: 2 a file that does not open, 3
    // a record not read, 4 a code out of range that was accepted, 5 a character the bridge found
    // but whose glyph was not read.
    std::string c = R"(#include <stdio.h>
#include "tvf.h"

static FILE *image;
static unsigned long reads;

static int read_image(uint32_t address, uint8_t *buffer, uint32_t length)
{
    ++reads;
    if (fseek(image, (long)(address - (uint32_t)TVF_BASE), SEEK_SET) != 0)
        return -1;
    return fread(buffer, 1, length, image) == length ? 0 : -1;
}

int main(int argc, char **argv)
{
    uint8_t glyph[128];
    FILE *dump;
    FILE *points;
    unsigned long ch;
    unsigned zone, position;
    if (argc < 2 || (image = fopen(argv[1], "rb")) == NULL)
        return 2;
    printf("check %d\n", tvf_check(read_image));
    printf("header %d\n", tvf_check_header(read_image));
    if (argc == 2)
        return 0;
    if ((dump = fopen(argv[2], "wb")) == NULL || (points = fopen(argv[3], "r")) == NULL)
        return 2;
)";
    // The bridge part pastes this name into its calls, so the list must hold at least one hanzi
    // section.
    std::string firstHanzi;
    for (const Section &s : sections) {
        const std::string f = "tvf_" + s.name;
        const std::string M = Upper("TVF_" + s.name);
        if (s.ascii) {
            c += "    for (ch = 0x20u; ch <= 0x7Eu; ++ch) {\n"
                 "        if (" +
                 f +
                 "_glyph(read_image, (uint8_t)ch, glyph) != TVF_OK)\n"
                 "            return 3;\n"
                 "        fwrite(glyph, 1, " +
                 M +
                 "_RECORD_SIZE, dump);\n    }\n"
                 "    if (" +
                 f + "_glyph(read_image, 0x7Fu, glyph) != TVF_NOT_FOUND || " + f +
                 "_address(0x1Fu) != 0u)\n        return 4;\n";
            continue;
        }
        if (firstHanzi.empty())
            firstHanzi = f;
        // Walks the zones up to 0xF7 and in each the positions 0xA1 to 0xFE, 94 a zone, in the
        // order HanziSection builds. Then come codes that must fail: the last of the zone before
        // the first (0xB0A1 - 0x100 + 0x5D = 0xAFFE), the zone after the last, and position 0xFF.
        c += "    for (zone = " + M +
             "_FIRST_CODE >> 8; zone <= 0xF7u; ++zone)\n"
             "        for (position = 0xA1u; position <= 0xFEu; ++position) {\n"
             "            if (" +
             f +
             "_glyph(read_image, (uint16_t)(zone << 8 | position), glyph) != TVF_OK)\n"
             "                return 3;\n"
             "            fwrite(glyph, 1, " +
             M +
             "_RECORD_SIZE, dump);\n        }\n"
             "    if (" +
             f + "_glyph(read_image, (uint16_t)(" + M +
             "_FIRST_CODE - 0x100u + 0x5Du), glyph) != "
             "TVF_NOT_FOUND || " +
             f + "_address(0xF8A1u) != 0u || " + f +
             "_address(0xB0FFu) != 0u)\n"
             "        return 4;\n";
    }
    // reads is cleared before the lookup and printed before the glyph is fetched, so it counts the
    // bridge's reads alone. A glyph is written just for a found character, which keeps the tail of
    // the dump in step with the found lines of the output.
    c += "    while (fscanf(points, \"%lx\", &ch) == 1) {\n"
         "        uint16_t code = 0;\n"
         "        int result;\n"
         "        reads = 0;\n"
         "        result = tvf_gb2312_code(read_image, (uint32_t)ch, &code);\n"
         "        printf(\"%lx %d %X %lu\\n\", ch, result, (unsigned)code, reads);\n"
         "        if (result == TVF_OK) {\n"
         "            if (" +
         firstHanzi +
         "_glyph_unicode(read_image, (uint32_t)ch, glyph) != TVF_OK)\n"
         "                return 5;\n"
         "            fwrite(glyph, 1, " +
         Upper(firstHanzi) + "_RECORD_SIZE, dump);\n        }\n    }\n    return 0;\n}\n";
    return c;
}

// Addresses and lengths that --info prints, by section name.
std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> InfoAddresses(const std::string &info) {
    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> found;
    // The trailing ok is part of the match, so a section with another verdict is left out of the
    // map and the caller's count of sections falls short. Groups 1, 3 and 4 are name, address and
    // length.
    const std::regex line(R"((\w+) +(hanzi|ascii|bridge) .*?(0x[0-9A-F]{8}) +(\d+) +0x[0-9A-F]{8} ok)");
    for (std::sregex_iterator it(info.begin(), info.end(), line), end; it != end; ++it)
        found[(*it)[1]] = {std::uint32_t(std::stoul((*it)[3], nullptr, 16)), std::uint32_t(std::stoul((*it)[4]))};
    return found;
}

class FlashReader : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef TAVELIN_C_COMPILER
        // A skip in SetUp keeps the test body from running, so CheckImage never comes to start a
        // host that was not built.
        GTEST_SKIP() << "no C compiler was found when the build was configured: the generated reader is not compiled";
#endif
    }

    // Makes the image and the reader with args, compiles the host, and checks every record, the
    // bridge and the addresses against the engine and --info.
    void CheckImage(std::vector<std::string> args, const std::vector<Section> &sections, FlashZones zones,
                    std::uint32_t base, std::uint32_t align) {
        const auto image = work.path() / "font.bin";
        args.insert(args.end(), {"--name", "tvf", "-o", image.string(), "--header", (work.path() / "tvf.h").string(),
                                 "--source", (work.path() / "tvf.c").string()});
        const auto made = RunCli(args);
        ASSERT_EQ(made.status, kExitOk) << made.err;
#ifdef TAVELIN_C_COMPILER
        WriteText(work.path() / "host.c", HostProgram(sections));
        const auto host = (work.path() / "host").string();
        const auto compiled =
            RunProgram(TAVELIN_C_COMPILER, {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-o", host,
                                            (work.path() / "host.c").string(), (work.path() / "tvf.c").string()});
        ASSERT_EQ(compiled.status, 0) << compiled.err << compiled.out;
#endif
        // Every character of the zones, then some that the bridge must refuse.
        std::string points;
        // Maps a character to its code, and is the measure for the bridge below. Codes with no
        // character are skipped, and a code with several is listed under the first one.
        std::map<char32_t, std::uint16_t> expectedCodes;
        for (int index = *RecordIndex(FirstCodeOf(zones)); index < kGb2312CodeCount; ++index)
            if (const auto characters = Gb2312Characters(CodeOfRecord(index)); !characters.empty())
                expectedCodes[characters.front()] = CodeOfRecord(index);
        for (const auto &[ch, code] : expectedCodes)
            points += "0x" + ToHex(ch) + "\n";
        // Values from below, between and far beyond the characters of the set, up to the largest
        // 32-bit number. The contains test keeps 、 from being asked twice when the symbol zones
        // are in, which would make the count of found characters one too high.
        for (const char32_t absent : {char32_t(0), char32_t('A'), char32_t(0x3400), char32_t(0x20AC), char32_t(0x1F600),
                                      char32_t(0xFFFFFFFF), char32_t(U'、')})
            if (!expectedCodes.contains(absent)) // 、 is a symbol: only the hanzi zones lack it
                points += "0x" + ToHex(absent) + "\n";
        WriteText(work.path() / "points", points);

        const auto run = RunProgram(
            work.path() / "host", {image.string(), (work.path() / "dump").string(), (work.path() / "points").string()});
        ASSERT_EQ(run.status, 0) << run.out;
        std::istringstream lines(run.out);
        std::string word;
        int checkResult = 1;
        lines >> word >> checkResult;
        EXPECT_EQ(checkResult, 0);
        int headerResult = 1;
        lines >> word >> headerResult;
        EXPECT_EQ(word, "header");
        EXPECT_EQ(headerResult, 0);

        // Records through the reader are the engine's glyphs in the layout.
        std::vector<std::uint8_t> expected;
        // The dump holds the sections in list order, then the bridge's glyphs, with no marks
        // between. Its length is checked before comparing because std::equal reads as many bytes
        // as its first range has.
        for (const Section &s : sections)
            expected.insert(expected.end(), s.expected.begin(), s.expected.end());
        const std::string dump = ReadWholeFile(work.path() / "dump");
        ASSERT_GE(dump.size(), expected.size());
        for (std::size_t k = 0, at = 0; k < sections.size(); at += sections[k].expected.size(), ++k)
            EXPECT_TRUE(std::equal(sections[k].expected.begin(), sections[k].expected.end(), dump.begin() + at,
                                   [](std::uint8_t a, char b) { return a == std::uint8_t(b); }))
                << sections[k].name;

        // The bridge finds every character of the zones in 12 reads at most, with its code and glyph.
        const Section &firstHanzi =
            *std::find_if(sections.begin(), sections.end(), [](const Section &s) { return !s.ascii; });
        const std::size_t recordSize =
            firstHanzi.expected.size() / (kGb2312CodeCount - *RecordIndex(FirstCodeOf(zones)));
        std::size_t found = 0, glyphAt = expected.size();
        unsigned long ch = 0, reads = 0;
        int result = 0;
        std::string code;
        // The bases follow the host's printf: ch in hex, result and reads in decimal. code is also
        // hex but is read as a word, since the stream is back in decimal by then. The loop ends
        // when the output does.
        while (lines >> std::hex >> ch >> std::dec >> result >> code >> reads) {
            const auto wanted = expectedCodes.find(char32_t(ch));
            if (wanted == expectedCodes.end()) {
                EXPECT_EQ(result, -2) << std::hex << ch; // not found
                continue;
            }
            // Stops at once: with no glyph in the dump for this character, the offsets of the
            // characters after it would no longer fit.
            ASSERT_EQ(result, 0) << std::hex << ch;
            EXPECT_EQ(std::stoul(code, nullptr, 16), wanted->second) << std::hex << ch;
            EXPECT_LE(reads, 12u) << std::hex << ch;
            // The place in the section is the distance from its first record. For 啊 in a section
            // of all zones with 32-byte records: (1410 - 0) * 32 = 45120.
            const auto at = std::size_t(*RecordIndex(wanted->second) - *RecordIndex(FirstCodeOf(zones))) * recordSize;
            EXPECT_TRUE(std::equal(firstHanzi.expected.begin() + at, firstHanzi.expected.begin() + at + recordSize,
                                   dump.begin() + glyphAt, [](std::uint8_t a, char b) { return a == std::uint8_t(b); }))
                << std::hex << ch;
            glyphAt += recordSize;
            ++found;
        }
        EXPECT_EQ(found, expectedCodes.size());
        EXPECT_EQ(glyphAt, dump.size());

        // --info and the header agree on every address; sections are aligned from the base.
        const auto info = RunCli({"flash", "--info", image.string()});
        ASSERT_EQ(info.status, kExitOk) << info.err;
        const auto addresses = InfoAddresses(info.out);
        const std::string header = ReadWholeFile(work.path() / "tvf.h");
        EXPECT_EQ(addresses.size(), sections.size() + 1);
        for (const auto &[name, placed] : addresses) {
            SCOPED_TRACE(name);
            // Alignment is measured from the base, and no section may sit at the base itself,
            // where the header is.
            EXPECT_EQ((placed.first - base) % align, 0u);
            EXPECT_GT(placed.first, base);
            // The blank after _ADDRESS ends the name, so a longer macro cannot match; stoul then
            // stops at the first character that is no hex digit.
            const std::string macro = "#define " + Upper("TVF_" + name) + "_ADDRESS ";
            const auto at = header.find(macro);
            ASSERT_NE(at, std::string::npos);
            EXPECT_EQ(std::stoul(header.substr(at + macro.size()), nullptr, 16), placed.first);
        }
        EXPECT_NE(info.out.find(ToHex(base)), std::string::npos);
    }

    static std::string ToHex(std::uint32_t value) {
        std::ostringstream out;
        out << std::hex << std::uppercase << value;
        return out.str();
    }
    static void WriteText(const std::filesystem::path &path, const std::string &text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    FontFolder fonts;
    TempFolder work;
};

TEST_F(FlashReader, SixFontsThreeAsciiAndTheBridgeInTheFilesLayout) {
    std::vector<Section> sections;
    for (int font = 0; font < 6; ++font)
        sections.push_back(HanziSection(fonts, font, kRowLayout, TwelveCell::Native, {}, FlashZones::All));
    for (const AsciiFontEntry &entry : kAsciiCatalogue)
        sections.push_back(AsciiSection(fonts, entry, kRowLayout));
    // Neither --base nor --align is given, so the 0 and 4096 passed on are the command's defaults.
    CheckImage({"flash", "--font-dir", fonts.dir(), "--fonts", "all", "--ascii", "12", "--ascii", "16", "--ascii", "24",
                "--bridge"},
               sections, FlashZones::All, 0, 4096);

    // In the file's own layout a record is byte for byte the file's (the 12x12 font's spare bits aside).
    const std::string file = ReadWholeFile(fonts.folder.path() / "hzk24黑");
    EXPECT_TRUE(std::equal(sections[5].expected.begin(), sections[5].expected.end(), file.begin(),
                           [](std::uint8_t a, char b) { return a == std::uint8_t(b); }));

    // One changed byte in a section fails the reader's check and --info.
    const auto image = work.path() / "font.bin";
    std::string bytes = ReadWholeFile(image);
    // Flips one bit. The middle of the image is section data, far behind the header, hence -7 from
    // the full check and 0 from the header's. The host left by CheckImage is used again, with one
    // argument, so it stops after the checks.
    bytes[bytes.size() / 2] ^= 0x01;
    WriteText(image, bytes);
    const auto check = RunProgram(work.path() / "host", {image.string()});
    EXPECT_EQ(check.out, "check -7\nheader 0\n") << "a boot check of the header alone reads no section";
    const auto info = RunCli({"flash", "--info", image.string()});
    EXPECT_EQ(info.status, kExitFontProblem);
    EXPECT_NE(info.out.find("FAILED"), std::string::npos);
    EXPECT_NE(info.err.find("CRC-32 mismatch"), std::string::npos);
    // A changed header byte is the header's fault.
    bytes[bytes.size() / 2] ^= 0x01;
    // The first change was undone by the same XOR, so byte 40, in the header, is the sole
    // difference; the full check reports the header's -5 too.
    bytes[40] ^= 0x01;
    WriteText(image, bytes);
    EXPECT_EQ(RunProgram(work.path() / "host", {image.string()}).out, "check -5\nheader -5\n");
}

TEST_F(FlashReader, ControllerLayoutHanziZonesAndAnotherBase) {
    const Layout layout{Scan::Pages, BitOrder::LsbFirst, Ink::Inverted};
    const Scheme scheme{1, 3};
    const std::vector<Section> sections = {
        HanziSection(fonts, 0, layout, TwelveCell::Sixteen, scheme, FlashZones::Hanzi),
        HanziSection(fonts, 4, layout, TwelveCell::Native, scheme, FlashZones::Hanzi),
        AsciiSection(fonts, kAsciiCatalogue[0], layout),
    };
    CheckImage({"flash",    "--font-dir", fonts.dir(), "--font",   "0,4",     "--ascii", "12",       "--bridge",
                "--preset", "ssd1306",    "--ink",     "inverted", "--cell",  "16",      "--scheme", "1,3",
                "--zones",  "hanzi",      "--base",    "0x300000", "--align", "64K"},
               sections, FlashZones::Hanzi, 0x300000, 65536);
}

TEST(FlashCommand, BadInputIsRefusedAndWritesNothing) {
    FontFolder fonts;
    TempFolder work;
    // A short font file: 12 records fewer than the grid.
    TempFolder shortFolder;
    WriteBytes(shortFolder.path() / "hzk16宋", RandomBytes(std::size_t(kGb2312CodeCount - 12) * 32, 1));
    const auto image = (work.path() / "font.bin").string();
    struct Case {
        const char *name;
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // Numbers behind some cases: 2493456 - 1048576 = 1444880 bytes too many. Base 0x1F0000 leaves
    // 65536 bytes of a 2M flash, and 0xFFFF0000 the same below 4 GiB, while font 1 needs 8178 * 32
    // = 261696. 0x1800 is 6144, one and a half times 4096.
    const Case cases[] = {
        {"font file missing",
         {"--font-dir", work.path().string(), "--font", "1"},
         kExitFontProblem,
         "当前路径汉字库不存在！！！"},
        {"ASCII file missing",
         {"--font-dir", work.path().string(), "--ascii", "16"},
         kExitFontProblem,
         "当前路径汉字库不存在！！！"},
        {"font file short",
         {"--font-dir", shortFolder.path().string(), "--font", "1"},
         kExitFontProblem,
         "当前汉字库中没有这个字符！！！"},
        {"larger than --max-size",
         {"--font-dir", fonts.dir(), "--fonts", "all", "--max-size", "1M"},
         kExitCannotWrite,
         "the image would be 2493456 bytes, 1444880 bytes more than --max-size 1048576; the largest sections: "
         "hzk24_song 588816, hzk24_kai 588816, hzk24_hei 588816 bytes"},
        {"past the flash's end",
         {"--font-dir", fonts.dir(), "--font", "1", "--base", "0x1F0000", "--max-size", "2M"},
         kExitUsage,
         "past the end of a 2097152-byte flash"},
        {"unaligned base",
         {"--font-dir", fonts.dir(), "--font", "1", "--base", "0x1800"},
         kExitUsage,
         "is not a multiple of --align 4096"},
        {"past 4 GiB",
         {"--font-dir", fonts.dir(), "--font", "1", "--base", "0xFFFF0000"},
         kExitUsage,
         "past the 4 GiB"},
        {"no section", {"--font-dir", fonts.dir()}, kExitUsage, "flash needs a section"},
        {"font twice", {"--font-dir", fonts.dir(), "--font", "1", "--font", "1"}, kExitUsage, "asked for twice"},
        {"bad alignment", {"--font-dir", fonts.dir(), "--font", "1", "--align", "3000"}, kExitUsage, "power of two"},
        {"source without header",
         {"--font-dir", fonts.dir(), "--font", "1", "--source", (work.path() / "x.c").string()},
         kExitUsage,
         "--source needs --header"},
        {"unknown preset",
         {"--font-dir", fonts.dir(), "--font", "1", "--preset", "hd44780"},
         kExitUsage,
         "unknown --preset"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, so the text found afterwards proves that this run left the
        // old image alone.
        std::ofstream(image) << "old image";
        std::vector<std::string> args = {"flash", "-o", image};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // --header is added except where --source already stands: there its absence is the fault
        // under test, and adding it would take the error away.
        if (std::ranges::count(c.args, "--source") == 0) // a refused run writes no header either
            args.insert(args.end(), {"--header", (work.path() / "f.h").string()});
        const auto run = RunCli(args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(ReadWholeFile(image), "old image");
        EXPECT_FALSE(std::filesystem::exists(work.path() / "f.h"));
        EXPECT_FALSE(std::filesystem::exists(work.path() / "x.c"));
    }
    // --info on something that is not an image.
    const auto info = RunCli({"flash", "--info", image});
    EXPECT_EQ(info.status, kExitFontProblem);
    EXPECT_NE(info.err.find("not a Tavelin flash image"), std::string::npos);
}

} // namespace
} // namespace tavelin::cli
