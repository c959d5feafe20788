// Font files of any size (--font-file, --size) and fallback fonts (--fallback) in the commands that
// read glyphs: where each glyph comes from, what is said about it, and what happens when none has it.
#include <gtest/gtest.h>

#include <fstream>

#include "../fontbuilder/bdf_writer.h"
#include "cli_run.h"
#include "font/glyph_source.h"
#include "formats/flash_image.h"
#include "glyph_texts/arrangements.h"
#include "text/code_page_936.h"
#include "text/utf8.h"

namespace tavelin {
namespace {

using testing::CliRun;
using testing::ReadWholeFile;
using testing::RunCli;
using testing::TempFolder;

// Comes from the build configuration, as does TAVELIN_CLI below. The folder must hold the built
// fonts, and the fixture looks for hzk16宋 in it before running its tests.
const std::filesystem::path kBinDir = TAVELIN_BIN_DIR;
// This outline font and the one below are installed on the system rather than built here, so the
// tests that use them skip themselves when the file is absent.
const std::filesystem::path kOutline = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const std::filesystem::path kKai = "/usr/share/fonts/truetype/arphic-gkai00mp/gkai00mp.ttf";

// The font builder is looked up beside the command-line program, so both executables have to be
// built into the same folder.
std::string Mkfont() {
    return (std::filesystem::path(TAVELIN_CLI).parent_path() / "tavelin-mkfont").string();
}

// A 16-pixel BDF font whose glyphs fill the cell exactly: each lands in the cell as drawn.
void WriteFixtureBdf(const std::filesystem::path &path, std::u32string_view characters,
                     std::map<char32_t, Glyph> &drawn) {
    testing::BdfFont font;
    // Ascent 14 plus descent 2 gives the 16 rows of the cell. The glyphs below start at vertical
    // offset -2, on the lowest descent row, so 16 rows reach exactly to the top and nothing is
    // shifted or clipped.
    font.pixelSize = 16;
    font.ascent = 14;
    font.descent = 2;
    for (const char32_t ch : characters) {
        // The code point goes in as an argument, so a character drawn for two files should get the
        // same pixels in both. SetUp depends on that, because its second call overwrites the
        // entries of the first in the shared map.
        const Glyph glyph = testing::RandomGlyph(16, 16, unsigned(ch), 3);
        testing::BdfGlyph bdf{unsigned(ch), 0, -2, {}, 16};
        for (int r = 0; r < 16; ++r) {
            std::string row;
            for (int c = 0; c < 16; ++c)
                row += glyph.pixel(r, c) ? '#' : '.';
            bdf.rows.push_back(row);
        }
        font.glyphs.push_back(bdf);
        drawn[ch] = glyph;
    }
    testing::WriteBdf(path, font);
}

// Builds the string from the iterator range, so zero bytes are kept and the length matches the
// glyph data. Blank glyph rows would otherwise end a C string early.
std::string Bytes(const std::vector<std::uint8_t> &bytes) {
    return {bytes.begin(), bytes.end()};
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa". Callers compare with 1 to prove that a message is neither missing nor
// repeated.
std::size_t Count(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class FallbackFont : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so the tests below may rely on
        // the main font and both BDF files being there.
        if (!std::filesystem::exists(kBinDir / "hzk16宋"))
            GTEST_SKIP() << "the font files are missing: build the target tavelin_fonts";
        WriteFixtureBdf(bdf_, U"镕✓€", drawn_);
        // The second font has no ✓, which lets a test watch the search go past it to the next
        // fallback. 镕 and € are drawn again into the same map, with the same arguments as before.
        WriteFixtureBdf(noTick_, U"镕€", drawn_);
    }
    // Puts the caller's options between the fixed ones and the text, which has to stay the last
    // argument. The size is fixed at 16 to match the BDF fixtures.
    CliRun Table(std::vector<std::string> options, const std::string &text) {
        std::vector<std::string> args{"table", "--font-dir", kBinDir.string(), "--size", "16"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(text);
        return RunCli(args);
    }
    // The glyph of ch in the main 16x16 font, in the table's default row layout.
    std::string MainGlyph(char32_t ch) {
        GlyphSourceOptions options;
        options.fontDir = kBinDir;
        Glyph glyph;
        // This is an EXPECT because ASSERT returns without a value and so cannot be used in a
        // function that returns a string. If the lookup fails, the test is marked failed and goes
        // on with whatever the glyph holds.
        EXPECT_EQ(GlyphSource(options).Find(ch, glyph), LookupResult::GlyphFound);
        return Bytes(glyph.rows);
    }

    // Must stay declared before the two paths below: members are initialised in declaration order,
    // and both paths are built from this folder.
    TempFolder work_;
    std::filesystem::path bdf_ = work_.path() / "fixture.bdf";
    std::filesystem::path noTick_ = work_.path() / "no-tick.bdf";
    // The expected pixels by character. Indexing with [] would add an empty glyph for a character
    // that was not drawn, so a wrong key shows up as a mismatch against an empty string.
    std::map<char32_t, Glyph> drawn_;
};

TEST_F(FallbackFont, CharactersOutsideGb2312ComeFromABdfFontNamedOnceEach) {
    const auto bin = work_.path() / "t.bin";
    // 镕 appears twice in the text, yet both the message and the record are expected once. The
    // spaces have to yield a single record as well.
    const CliRun run = Table({"--fallback", bdf_.string(), "--format", "bin", "-o", bin.string()}, "张镕 温度 ✓ € 镕");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string_view line :
         {"镕 U+9555 from fixture.bdf", "✓ U+2713 from fixture.bdf", "€ U+20AC from fixture.bdf"})
        EXPECT_EQ(Count(run.err, line), 1u) << run.err;
    EXPECT_EQ(Count(run.err, "\n"), 3u) << run.err; // nothing about the characters the font has
    // Records in code order: € ✓ 度 张 温 镕.
    const std::string records = ReadWholeFile(bin);
    // A 16x16 glyph takes 2 bytes in each of 16 rows, 32 in all, and the 16 bytes left over belong
    // to the space. That makes 6 * 32 + 16 = 208.
    ASSERT_EQ(records.size(), 6u * 32 + 16); // and the space from the ASCII companion
    // k counts from zero in code point order. Record 3 is bytes 96 to 127 and belongs to 张,
    // U+5F20, which follows 度 at U+5EA6 and precedes 温 at U+6E29.
    const auto record = [&](int k) { return records.substr(std::size_t(k) * 32, 32); };
    EXPECT_EQ(record(0), Bytes(drawn_[U'€'].rows));
    EXPECT_EQ(record(1), Bytes(drawn_[U'✓'].rows));
    EXPECT_EQ(record(3), MainGlyph(U'张'));
    EXPECT_EQ(record(5), Bytes(drawn_[U'镕'].rows));

    // Without -o and --format the table goes to standard output as text, where the source of a
    // glyph is noted beside its character.
    const CliRun c = Table({"--fallback", bdf_.string()}, "张镕");
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_EQ(Count(c.out, "'镕' U+9555 from fixture.bdf"), 1u);
    // The line break straight after the code point is what proves that no "from" note follows it.
    EXPECT_EQ(Count(c.out, "'张' U+5F20\n"), 1u) << "the main font's glyphs name no other font";
}

TEST_F(FallbackFont, ExportAndRenderDrawTheSameFallbackGlyphs) {
    const CliRun exported = RunCli({"export", "--font-dir", kBinDir.string(), "--font", "1", "--encoding", "utf-8",
                                    "--fallback", bdf_.string(), "中镕"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // Compared as a whole rather than searched, so a message about 中, which the main font has,
    // would fail the test.
    EXPECT_EQ(exported.err, "tavelin-cli: 镕 U+9555 from fixture.bdf\n");
    EXPECT_NE(exported.out.find(";镕[16*16]横排\r\n" + AsmDataText(drawn_[U'镕'].rows)), std::string::npos)
        << exported.out;

    const auto pbm = work_.path() / "t.pbm";
    const CliRun render = RunCli({"render", "--font-dir", kBinDir.string(), "--font", "1", "--width", "16", "--height",
                                  "16", "--fallback", bdf_.string(), "-o", pbm.string(), "€"});
    ASSERT_EQ(render.status, 0) << render.err;
    EXPECT_EQ(render.err, "tavelin-cli: € U+20AC from fixture.bdf\n");
    // A binary PBM packs eight pixels to a byte, leftmost in the highest bit. At a width of 16
    // each picture row is two bytes, just like a glyph row, so the raster must equal the glyph
    // data byte for byte.
    EXPECT_EQ(ReadWholeFile(pbm), "P4\n16 16\n" + Bytes(drawn_[U'€'].rows));
}

TEST_F(FallbackFont, FallbacksAreTriedInOrderAndOutlinesAreDrawnByTheFontBuilder) {
    if (!std::filesystem::exists(kOutline))
        GTEST_SKIP() << kOutline << " is not installed (scripts/bootstrap installs fonts-noto-cjk)";
    const auto bin = work_.path() / "t.bin";
    // The first font has € but not ✓. So € must be taken from it, while ✓ has to go on to the
    // outline font, and the messages name the file that supplied each.
    const CliRun run = Table(
        {"--fallback", noTick_.string(), "--fallback", kOutline.string(), "--format", "bin", "-o", bin.string()}, "✓€");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Count(run.err, "€ U+20AC from no-tick.bdf"), 1u) << run.err;
    EXPECT_EQ(Count(run.err, "✓ U+2713 from NotoSansCJK-Regular.ttc"), 1u) << run.err;
    const std::string records = ReadWholeFile(bin);
    ASSERT_EQ(records.size(), 2u * 32);
    EXPECT_EQ(records.substr(0, 32), Bytes(drawn_[U'€'].rows));
    // ✓ is the record the font builder draws, after its code point.
    const CliRun drawn =
        testing::RunProgram(Mkfont(), {"--source", kOutline.string(), "--size", "16", "--glyphs", "✓"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    // The builder's output starts with the code point in four bytes, lowest first: U+2713 is 13 27
    // 00 00. The explicit length 4 keeps the two zero bytes, at which the literal would otherwise
    // end.
    EXPECT_EQ(drawn.out, std::string("\x13\x27\0\0", 4) + records.substr(32, 32));
    // Guards against both programs agreeing on a blank glyph, which the comparison above would
    // accept.
    EXPECT_NE(records.substr(32, 32), std::string(32, '\0'));
}

TEST_F(FallbackFont, ACharacterInNoFontOrABadFallbackFailsAndWritesNothing) {
    const auto out = work_.path() / "t.c";
    const auto garbage = work_.path() / "garbage.ttf";
    // The stream is a temporary, so it is closed and its text flushed at the end of this
    // statement, before any command reads the file.
    std::ofstream(garbage) << "not a font";
    // Status 2 stands for a character that no font has, and 1 for a fallback that cannot be used.
    // In the first case 镕 is found and still announced, but the missing ☃ stops the whole output.
    // With no fallback both characters are reported.
    const struct {
        std::vector<std::string> fallbacks;
        int status;
        std::vector<std::string_view> said;
    } cases[] = {
        {{bdf_.string()}, 2, {"镕 U+9555 from fixture.bdf", "'☃' U+2603", "nothing written"}},
        {{}, 2, {"'镕' U+9555", "'☃' U+2603", "nothing written"}},
        {{(work_.path() / "absent.bdf").string()}, 1, {"absent.bdf: no such file"}},
        {{work_.path().string()}, 1, {"not a regular file"}},
        {{garbage.string()}, 1, {"garbage.ttf"}},
    };
    for (const auto &c : cases) {
        std::vector<std::string> options{"-o", out.string()};
        for (const std::string &fallback : c.fallbacks)
            options.insert(options.end(), {"--fallback", fallback});
        const CliRun run = Table(options, "张镕☃");
        EXPECT_EQ(run.status, c.status) << run.err;
        for (const std::string_view said : c.said)
            EXPECT_NE(run.err.find(said), std::string::npos) << said << " in: " << run.err;
        // The same output path serves all the cases, so a file left by one of them would fail the
        // later ones too.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// Font files of 10 and 32 px, made by the font builder, read back by table, render and flash.
// A flash image with an extra section from the BDF fallback, read back through the generated C reader
// compiled for the host: the hanzi section's Unicode lookup falls through to the extras, which hold
// only what the font lacks, sorted for the binary search.
TEST_F(FallbackFont, FlashExtrasAreFoundByTheGeneratedReader) {
#ifndef TAVELIN_C_COMPILER
    GTEST_SKIP() << "no C compiler was found when the build was configured: the generated reader is not compiled";
#else
    const auto image = work_.path() / "font.bin";
    const auto texts = work_.path() / "strings.txt";
    // The second source of extra characters, next to --extra-chars. 温 and 度 are in the main font,
    // so from this text only ✓ should become an extra.
    std::ofstream(texts) << "\"温度 ✓\"\n";
    const CliRun made = RunCli({"flash",
                                "--font-dir",
                                kBinDir.string(),
                                "--font",
                                "1",
                                "--bridge",
                                "--extra-chars",
                                "€镕",
                                "--extra-from",
                                texts.string(),
                                "--fallback",
                                bdf_.string(),
                                "--name",
                                "tvf",
                                "-o",
                                image.string(),
                                "--header",
                                (work_.path() / "tvf.h").string(),
                                "--source",
                                (work_.path() / "tvf.c").string()});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find("extra16"), std::string::npos) << made.out;

    // The host program stands in for a device. read_image turns a flash address into a file offset
    // by subtracting TVF_BASE. For each code point it prints two lines, first the lookup through
    // the hanzi section, then the one in the extras alone. Glyph bytes follow the result only when
    // it is TVF_OK.
    std::ofstream(work_.path() / "host.c") << R"(#include <stdio.h>
#include "tvf.h"

static FILE *image;

static int read_image(uint32_t address, uint8_t *buffer, uint32_t length)
{
    if (fseek(image, (long)(address - (uint32_t)TVF_BASE), SEEK_SET) != 0)
        return -1;
    return fread(buffer, 1, length, image) == length ? 0 : -1;
}

static void dump(int result, const uint8_t *glyph)
{
    unsigned k;
    printf("%d", result);
    for (k = 0u; result == TVF_OK && k < TVF_EXTRA16_GLYPH_SIZE; ++k)
        printf(" %02x", glyph[k]);
    printf("\n");
}

int main(int argc, char **argv)
{
    static const uint32_t points[] = {0x20ACul, 0x2713ul, 0x9555ul, 0x6E29ul, 0x2603ul};
    uint8_t glyph[TVF_EXTRA16_GLYPH_SIZE];
    unsigned k;
    if (argc != 2 || (image = fopen(argv[1], "rb")) == NULL)
        return 2;
    printf("%d %lu\n", tvf_check(read_image), (unsigned long)TVF_EXTRA16_RECORD_COUNT);
    for (k = 0u; k < sizeof points / sizeof points[0]; ++k) {
        dump(tvf_hzk16_song_glyph_unicode(read_image, points[k], glyph), glyph);
        dump(tvf_extra16_glyph(read_image, points[k], glyph), glyph);
    }
    return 0;
}
)";
    const auto host = (work_.path() / "host").string();
    // With -Werror a mere warning in the generated source or header fails the test, so the
    // generated code has to stay clean as pedantic C99.
    const CliRun compiled = testing::RunProgram(
        TAVELIN_C_COMPILER, {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-o", host,
                             (work_.path() / "host.c").string(), (work_.path() / "tvf.c").string()});
    ASSERT_EQ(compiled.status, 0) << compiled.err << compiled.out;
    const CliRun run = testing::RunProgram(host, {image.string()});
    ASSERT_EQ(run.status, 0) << run.out;

    // Mirrors dump in the host program: the result, then each byte as a space and two hex digits.
    // The buffer of 4 holds those three characters and the terminator. The cast to an unsigned
    // byte comes first because a negative char such as 0x80 would widen to ffffff80.
    const auto line = [](int result, const std::string &glyph) {
        std::string text = std::to_string(result);
        char hex[4];
        for (const char byte : glyph) {
            std::snprintf(hex, sizeof hex, " %02x", unsigned(std::uint8_t(byte)));
            text += hex;
        }
        return text + "\n";
    };
    std::string want = "0 3\n"; // sound, and 镕 ✓ € only: 温 and 度 are the font's
    // The order must follow points[] in the host program. These three are extras, so the lookup
    // through the hanzi section and the direct one must both return the same glyph, hence two
    // equal lines for each.
    for (const char32_t ch : {U'€', U'✓', U'镕'})
        want += line(0, Bytes(drawn_.at(ch).rows)) + line(0, Bytes(drawn_.at(ch).rows));
    // 温 comes from the hanzi section, while asking the extras directly gives -2. That shows that
    // characters of the main font are not stored a second time.
    want += line(0, MainGlyph(U'温')) + line(-2, "");
    want += line(-2, "") + line(-2, ""); // ☃ is in no font
    EXPECT_EQ(run.out, want);

    const CliRun info = RunCli({"flash", "--info", image.string()});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("extra16     extra   16x16"), std::string::npos) << info.out;
#endif
}

// Extras that cannot be made write nothing.
TEST_F(FallbackFont, FlashExtrasRefusedWriteNothing) {
    const auto image = work_.path() / "font.bin";
    // Status 1 means that no fallback could draw the character, 64 that the options do not go
    // together, and 66 that the file of extra texts could not be read. The last case gives a
    // fallback but no extra characters to draw with it.
    const struct {
        std::vector<std::string> options;
        int status;
        std::string_view said;
    } cases[] = {
        {{"--font", "1", "--extra-chars", "☃", "--fallback", bdf_.string()}, 1, "U+2603 is in no --fallback font"},
        {{"--font", "1", "--extra-chars", "镕"}, 1, "U+9555 is in no --fallback font"},
        {{"--bridge", "--extra-chars", "镕", "--fallback", bdf_.string()}, 64, "need a hanzi section"},
        {{"--font", "1", "--extra-from", (work_.path() / "absent").string()}, 66, "absent"},
        {{"--font", "1", "--fallback", bdf_.string()}, 64, "--fallback on flash draws"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> args{"flash", "--font-dir", kBinDir.string(), "-o", image.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, c.status) << c.said << "\n" << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(image)) << c.said;
    }
}

TEST(FontFile, TenAndThirtyTwoPixelFilesAreReadByTableRenderAndFlash) {
    if (!std::filesystem::exists(kKai))
        GTEST_SKIP() << kKai << " is not installed (scripts/bootstrap installs fonts-arphic-gkai00mp)";
    TempFolder work;
    // 10 is not a multiple of 8, so its rows carry padding: 2 bytes each and 20 for a glyph. At 32
    // the rows fill 4 bytes exactly, 128 for a glyph.
    for (const int size : {10, 32}) {
        const auto font = work.path() / ("hzk" + std::to_string(size));
        const CliRun made = testing::RunProgram(
            Mkfont(), {"--source", kKai.string(), "--size", std::to_string(size), "-o", font.string()});
        ASSERT_EQ(made.status, 0) << made.err;
        // Reads the two glyphs through the library, with the size stated. These bytes are the
        // reference for what the three commands produce below.
        const FontImage image(SelectFontFile(font, size));
        GlyphBytes wen, du;
        ASSERT_EQ(image.GetDz(U'温', wen), LookupResult::GlyphFound);
        ASSERT_EQ(image.GetDz(U'度', du), LookupResult::GlyphFound);

        // The size is read from the length: no --size.
        const auto bin = work.path() / "t.bin";
        const CliRun table =
            RunCli({"table", "--font-file", font.string(), "--format", "bin", "-o", bin.string(), "温度"});
        ASSERT_EQ(table.status, 0) << table.err;
        EXPECT_EQ(ReadWholeFile(bin), Bytes(du) + Bytes(wen)) << size; // 度 5EA6 before 温 6E29
        // The generated header repeats the width, which shows the size that was worked out from
        // the file length.
        const CliRun header = RunCli({"table", "--font-file", font.string(), "温"});
        EXPECT_NE(header.out.find("#define TAVELIN_FONT_WIDTH " + std::to_string(size) + "\n"), std::string::npos);

        const auto flashImage = work.path() / "t.img";
        const CliRun flash =
            RunCli({"flash", "-o", flashImage.string(), "--font-file", font.string(), "--align", "16"});
        ASSERT_EQ(flash.status, 0) << flash.err;
        const std::string imageBytes = ReadWholeFile(flashImage);
        const FlashCheck check =
            CheckFlashImage(std::span(reinterpret_cast<const std::uint8_t *>(imageBytes.data()), imageBytes.size()));
        // Has to come before the header is dereferenced below, since a refused image may have
        // none.
        ASSERT_TRUE(check.ok());
        const FlashSection &section = check.header->sections.at(0);
        EXPECT_EQ(FlashSectionName(section), "hzk" + std::to_string(size));
        // Finds the glyph as a reader of the image would: the section's offset plus the
        // character's record index times the record size.
        EXPECT_EQ(
            imageBytes.substr(section.offset + std::size_t(*RecordIndex(*DoubleByteCode(U'温'))) * section.recordSize,
                              section.recordSize),
            Bytes(wen));

        const auto pbm = work.path() / "t.pbm";
        // Two glyphs wide and one high, so 温 fills the left half of the picture and 度 the right.
        const CliRun render = RunCli({"render", "--font-file", font.string(), "--width", std::to_string(2 * size),
                                      "--height", std::to_string(size), "-o", pbm.string(), "温度"});
        ASSERT_EQ(render.status, 0) << render.err;
        const std::string picture = ReadWholeFile(pbm);
        const std::string head = "P4\n" + std::to_string(2 * size) + " " + std::to_string(size) + "\n";
        ASSERT_EQ(picture.substr(0, head.size()), head);
        // Both round up to whole bytes. At 10 px a picture row takes (20 + 7) / 8 = 3 bytes and a
        // glyph row 2, so 度 starts in the middle of a byte and rows cannot be compared whole. That
        // is why the loop goes pixel by pixel.
        const std::size_t rowBytes = std::size_t(2 * size + 7) / 8, glyphRowBytes = std::size_t(size + 7) / 8;
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < 2 * size; ++c) {
                const GlyphBytes &glyph = c < size ? wen : du;
                const int x = c % size;
                // The highest bit is the leftmost pixel. At 10 px, column 13 is x = 3 of 度: bit 4
                // of the glyph row's first byte, to be compared with bit 2 of the picture row's
                // second byte.
                const bool want = glyph[std::size_t(r) * glyphRowBytes + std::size_t(x / 8)] >> (7 - x % 8) & 1;
                const bool got =
                    std::uint8_t(picture[head.size() + std::size_t(r) * rowBytes + std::size_t(c / 8)]) >> (7 - c % 8) &
                    1;
                ASSERT_EQ(got, want) << size << " px at " << r << "," << c;
            }
        }
    }
}

// The export of a 10 px font file's glyph is identified in that file, in each arrangement.
TEST(FontFile, DecodeIdentifiesGlyphsOfAFontFile) {
    TempFolder work;
    const auto font = work.path() / "f10";
    const Glyph wen = testing::RandomGlyph(10, 10, 7);
    // A file with one drawn glyph is enough. 20 is the record size, 10 rows of 2 bytes, and 0xCEC2
    // is the double-byte code of 温, which decode has to report below.
    testing::WriteFontFile(font, 20, {{0xCEC2, wen.rows}});
    for (const std::string arrangement : {"0", "2"}) {
        const auto exported = work.path() / "export.txt";
        const CliRun made = RunCli({"export", "--font-file", font.string(), "--arrangement", arrangement, "--encoding",
                                    "utf-8", "-o", exported.string(), "温"});
        ASSERT_EQ(made.status, 0) << made.err;
        const CliRun found = RunCli({"decode", "--identify", "--font-dir", work.path().string(), "--font-file",
                                     font.string(), exported.string()});
        EXPECT_EQ(found.status, 0) << found.err;
        EXPECT_NE(found.out.find("温 CEC2, 10*10点阵 (f10)"), std::string::npos) << found.out;
        // The counter-check: f10 lies in the --font-dir folder here too, yet without --font-file
        // the glyph must stay unidentified. So the match above is due to that option.
        const CliRun without = RunCli({"decode", "--identify", "--font-dir", work.path().string(), exported.string()});
        EXPECT_NE(without.status, 0) << "found without the font file: " << without.out;
    }
}

// picture draws a font file's glyph bit for bit, its size given or read from the length.
TEST(FontFile, PictureDrawsAGlyphOfAFontFile) {
    TempFolder work;
    const auto font = work.path() / "f10";
    const Glyph wen = testing::RandomGlyph(10, 10, 11);
    testing::WriteFontFile(font, 20, {{0xCEC2, wen.rows}});
    std::string want;
    for (std::size_t r = 0; r < 10; ++r) {
        // Runs over all 16 stored bits, so six padding columns follow the ten of the glyph in the
        // expected picture. Bit 9, the last of the glyph, is in the row's second byte, shifted
        // down by 6.
        for (std::size_t bit = 0; bit < 16; ++bit)
            want += wen.rows[r * 2 + bit / 8] >> (7 - bit % 8) & 1 ? "■" : "□";
        want += "\r\n";
    }
    // The empty list leaves the size to be read from the file length. Both ways must give the same
    // picture.
    for (const std::vector<std::string> &size :
         {std::vector<std::string>{}, std::vector<std::string>{"--size", "10"}}) {
        std::vector<std::string> args{"picture", "--font-file", font.string()};
        args.insert(args.end(), size.begin(), size.end());
        args.push_back("温");
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, want);
    }
}

TEST(FontFile, ALengthThatFitsNoSizeIsRefusedWithTheLengthsExpected) {
    TempFolder work;
    const auto font = work.path() / "odd";
    // The first two cases check two parts of one message. The 163560 bytes are 8178 records of 20
    // bytes. The last two files have a length that fits 10 px, so their refusal must come from the
    // options: a size out of range, or --font together with --font-file.
    const struct {
        std::size_t length;
        std::vector<std::string> options;
        int status;
        std::string_view said;
    } cases[] = {
        {1000, {}, 1, "1000 bytes long, which fits no font file"},
        {1000, {}, 1, "163560 bytes for 10 px"},
        {std::size_t(kGb2312CodeCount) * 20, {"--size", "7"}, 64, "--size takes a glyph size from 8 to 64"},
        {std::size_t(kGb2312CodeCount) * 20, {"--font", "1"}, 64, "give no --font"},
    };
    for (const auto &c : cases) {
        // Opening the file truncates it, so each case gets exactly its own length, and the
        // temporary stream is closed before the command runs.
        std::ofstream(font, std::ios::binary) << std::string(c.length, '\0');
        std::vector<std::string> args{"table", "--font-file", font.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back("温");
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

} // namespace
} // namespace tavelin
