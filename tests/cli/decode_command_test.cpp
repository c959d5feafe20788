// tavelin-cli decode: pictures of pasted arrays, and --identify against the fonts of a folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "check/array_check.h"
#include "cli_run.h"
#include "glyph_texts/arrangements.h"
#include "text/code_page_936.h"

namespace tavelin {
namespace {

using testing::CliRun;
using testing::RunCli;
using testing::TempFolder;

// 中 in the 16x16 Song font: a record that is no other glyph under any layout.
class Decode : public ::testing::Test {
protected:
    void SetUp() override {
        // Byte k is 0xFF - 3k, so the 32 bytes run down from 0xFF to 0xA2 without a repeat. A swap
        // of any two bytes therefore changes the record, and a wrong scan order shows.
        for (int k = 0; k < 32; ++k)
            zhong[std::size_t(k)] = std::uint8_t(0xFF - 3 * k);
        // SelectFont gives the path the font has in this folder, so passing the folder as
        // --font-dir is enough to have it found. 32 is the record size in bytes, 16 rows of 2, and
        // 0xD6D0 is the one code given a glyph.
        testing::WriteFontFile(SelectFont(1, fonts.path()).fontPath, 32, {{0xD6D0, zhong}});
    }
    // input reaches the command as its standard input, even when it is the empty string; RunCli is
    // called directly where no input is given. args is taken by value because the command word is
    // put in front of it.
    CliRun decode(std::vector<std::string> args, const std::string &input) {
        args.insert(args.begin(), "decode");
        return RunCli(args, &input);
    }

    TempFolder fonts, work;
    std::vector<std::uint8_t> zhong = std::vector<std::uint8_t>(32);
};

TEST_F(Decode, PrintsThePictureOfEachGlyphInTheChosenLayout) {
    // zhong is read as rows, the record order of the font file, and encoded again in the layout
    // under test, so the expected picture does not depend on the decoder.
    const Glyph glyph = Glyph::FromRows(16, 16, zhong);
    const Layout ssd1306 = FindLayoutPreset("ssd1306")->layout;
    const std::string text = "{" + CDataText(EncodeGlyph(glyph, ssd1306)) + "},\n{" +
                             CDataText(EncodeGlyph(glyph, ssd1306)) + "}";
    const CliRun run = decode({"--preset", "ssd1306"}, text);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, DecodeArray(text, {16, 16, ssd1306}).report);
    EXPECT_EQ(run.out, "glyph 1, line 1, column 2: 32 bytes\n" + GlyphPicture(glyph) +
                           "\nglyph 2, line 5, column 2: 32 bytes\n" + GlyphPicture(glyph));

    // The same glyph through the other ways of naming a layout, from a file.
    const auto file = work.path() / "glyph.asm";
    const Layout columns{Scan::Columns, BitOrder::MsbFirst, Ink::Inverted};
    std::ofstream(file) << AsmDataText(EncodeGlyph(glyph, columns));
    // The first case leaves out --size and --bit-order yet must give the same report, which pins
    // their defaults to a 16x16 cell and the most significant bit first.
    for (const auto &args : std::vector<std::vector<std::string>>{
             {"--scan", "columns", "--ink", "inverted", file.string()},
             {"--size", "16", "--scan", "columns", "--bit-order", "msb-first", "--ink", "inverted", file.string()}}) {
        const CliRun named = decode(args, "");
        EXPECT_EQ(named.out, DecodeArray(AsmDataText(EncodeGlyph(glyph, columns)), {16, 16, columns}).report)
            << named.err;
        EXPECT_NE(named.out.find(": 32 bytes\n" + GlyphPicture(glyph)), std::string::npos);
    }
    const CliRun arrangement = decode({"--arrangement", "2"}, CDataText(EncodeGlyph(glyph, *LayoutOf(Arrangement::ColumnMsbTop, 16))));
    EXPECT_EQ(arrangement.out, "glyph 1, line 1, column 1: 32 bytes\n" + GlyphPicture(glyph));
    // Rows are padded to whole bytes, so a 3x2 cell takes 2 bytes, one per row. Read from the top
    // bit, 0x80 is 100 and 0x20 is 001; the five bits left over in each byte are not drawn.
    const CliRun cell = decode({"--cell", "3x2"}, "0x80 0x20");
    EXPECT_EQ(cell.out, "glyph 1, line 1, column 1: 2 bytes\n■□□\n□□■\n");
}

TEST_F(Decode, BadTextsAndOptionsAreToldWithTheirPlace) {
    const CliRun big = decode({}, "0x01,\n 0x100");
    EXPECT_EQ(big.status, 65);
    EXPECT_EQ(big.err, "tavelin-cli: standard input, line 2, column 2: \"0x100\" is above 255\n");
    // A 24x24 glyph takes 3 bytes in each of 24 rows, 72 in all, so 2 bytes make no whole glyph.
    // Column 4 is the first number, after "DB ".
    const CliRun count = decode({"--size", "24"}, "DB 01h,02h");
    EXPECT_EQ(count.status, 65);
    EXPECT_EQ(count.err, "tavelin-cli: standard input, line 1, column 4: 2 bytes from here, not a whole number of "
                         "72-byte glyphs\n");
    EXPECT_EQ(decode({}, "// nothing\n").status, 65);
    EXPECT_EQ(decode({(work.path() / "absent.c").string()}, "").status, 66) << "a missing input, as in every command";
    // The lone byte would itself be refused with 65 for the default 32-byte cell; 64 here shows
    // that options are judged before the data.
    EXPECT_EQ(decode({"--preset", "nokia"}, "1").status, 64);
    EXPECT_EQ(decode({"--arrangement", "3", "--size", "24"}, "1").status, 64);
    EXPECT_EQ(decode({"--arrangement", "1", "--scan", "rows"}, "1").status, 64) << "an arrangement is a whole layout";
    EXPECT_EQ(decode({"--cell", "8by16"}, "1").status, 64);
}

// A whole table as the table command writes it: its glyphs, not its code arrays, constants or functions.
TEST_F(Decode, IdentifiesEveryGlyphOfAGeneratedTableItsSpaceIncluded) {
    if (!std::filesystem::exists(std::filesystem::path(TAVELIN_BIN_DIR) / "asc16"))
        GTEST_SKIP() << "the font files are missing: build the target tavelin_fonts";
    const std::vector<std::string> cases[] = {
        {"--format", "c", "--preset", "ssd1306"},
        {"--format", "asm", "--preset", "ssd1306"},
        {"--format", "c", "--index", "gb2312", "--scan", "columns", "--ink", "inverted"},
        {"--format", "asm", "--size", "12", "--cell", "native", "--scan", "rows", "--ink", "inverted"},
    };
    for (const auto &options : cases) {
        SCOPED_TRACE(options[1] + " " + options[3]);
        const auto table = (work.path() / "table.txt").string();
        std::vector<std::string> args{"table", "-o", table};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("温 A");
        const CliRun made = RunCli(args);
        ASSERT_EQ(made.status, 0) << made.err;
        const CliRun run = RunCli({"decode", "--identify", table});
        EXPECT_EQ(run.status, 0) << run.err;
        int glyphs = 0;
        std::istringstream lines(run.out);
        // Counting the lines that open a glyph catches a code array, constant or function that was
        // taken for a glyph: the count would pass 3.
        for (std::string line; std::getline(lines, line);)
            glyphs += line.starts_with("glyph ") ? 1 : 0;
        EXPECT_EQ(glyphs, 3) << run.out;
        EXPECT_NE(run.out.find("\n温 CEC2, "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\nblank: "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\nA 41, asc"), std::string::npos) << run.out;
    }
}

TEST_F(Decode, IdentifiesTheExportOfTheWindow) {
    const auto file = work.path() / "export.txt";
    const CliRun exported = RunCli({"export", "--font-dir", fonts.path().string(), "--arrangement", "2",
                                    "--encoding", "utf-8", "-o", file.string(), "中"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const CliRun run = decode({"--identify", "--font-dir", fonts.path().string(), file.string()}, "");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, IdentifyArray(testing::ReadWholeFile(file), GlyphIdentifier(fonts.path())).report);
    // The assembler record and the C record, each named by its heading.
    const std::string found = "(中[16*16]上下列排): 32 bytes\n中 D6D0, 16*16宋体, 上下列排\n" +
                              GlyphPicture(Glyph::FromRows(16, 16, zhong));
    EXPECT_EQ(run.out.find("glyph 1, line 2, column "), 0u) << run.out;
    EXPECT_NE(run.out.find(found), std::string::npos);
    EXPECT_NE(run.out.find("glyph 2, line 9, column 1 " + found), std::string::npos);

    // Three bytes that match nothing still get their report on the output; the count goes to the
    // error stream and the status is 2, which sets a failed search apart from the 65 of unreadable
    // text.
    const CliRun nothing = decode({"--identify", "--font-dir", fonts.path().string()}, "DB 01h,02h,03h");
    EXPECT_EQ(nothing.status, 2);
    EXPECT_EQ(nothing.out, "glyph 1, line 1, column 4: 3 bytes\nfound in no font, cell and layout\n");
    EXPECT_NE(nothing.err.find("1 of 1 glyphs are found in no font, cell and layout"), std::string::npos);
    // Two glyphs in one array with no cell given: cut and identified; with --size, cut as told.
    std::string two = "{" + CDataText(zhong) + ", " + CDataText(zhong) + "}";
    const CliRun joined = decode({"--identify", "--font-dir", fonts.path().string()}, two);
    EXPECT_EQ(joined.status, 0) << joined.out;
    EXPECT_NE(joined.out.find("cut into 2 glyphs of 32 bytes\npiece 1 of 2:\n中 D6D0"), std::string::npos)
        << joined.out;
    EXPECT_EQ(decode({"--identify", "--size", "16", "--font-dir", fonts.path().string()}, two).status, 0);

    TempFolder empty;
    EXPECT_EQ(decode({"--identify", "--font-dir", empty.path().string()}, "0x01").status, 1);
}

// Firmware arrays of the classic column-wise 24x24 Kai file are its records as they are: identify them
// against a font folder whose Kai font was converted from that file.
TEST_F(Decode, IdentifiesRecordsOfTheRealColumnWiseHzk24) {
    const std::filesystem::path real = std::filesystem::path(TAVELIN_SOURCE_DIR) / "../shared/testdata/real-hzk/column24";
    if (!std::filesystem::exists(real / "HZK24K"))
        GTEST_SKIP() << "no classic 24x24 files in " << real;
    // -o takes the path SelectFont gives for font 4, so the later --identify finds the converted
    // file in the folder under the name it expects.
    const CliRun made = RunCli({"mkfont", "--from", "column24", "--source", (real / "HZK24K").string(), "--symbols",
                                (real / "HZK24T").string(), "-o", SelectFont(4, fonts.path()).fontPath.string()});
    ASSERT_EQ(made.status, 0) << made.err;

    const std::string kai = testing::ReadWholeFile(real / "HZK24K");
    std::string text;
    const std::vector<std::string> characters{"中", "啊", "温", "齄"};
    for (const std::string &ch : characters) {
        const std::string gbk = *Utf8ToGbk(ch);
        // The file holds 94 records a zone from 0xB0 on. For 中, D6D0: (0xD6 - 0xB0) * 94 + (0xD0 -
        // 0xA1) = 38 * 94 + 47 = 3619, so its record begins at byte 3619 * 72 = 260568. The casts
        // keep bytes above 0x7F positive where char is signed.
        const int index = (std::uint8_t(gbk[0]) - 0xB0) * 94 + (std::uint8_t(gbk[1]) - 0xA1);
        const std::string record = kai.substr(std::size_t(index) * 72, 72);
        text += "// " + ch + "\n" + CDataText(std::vector<std::uint8_t>(record.begin(), record.end())) + "\n\n";
    }
    const CliRun run = decode({"--identify", "--font-dir", fonts.path().string()}, text);
    EXPECT_EQ(run.status, 0) << run.err;
    for (const std::string &ch : characters) {
        const std::string gbk = *Utf8ToGbk(ch);
        char code[8];
        std::snprintf(code, sizeof code, "%02X%02X", std::uint8_t(gbk[0]), std::uint8_t(gbk[1]));
        EXPECT_NE(run.out.find("(" + ch + "): 72 bytes\n" + ch + " " + code + ", 24*24楷体, 上下列排\n"),
                  std::string::npos)
            << ch << "\n" << run.out;
    }
}

// Arrays of two records of the built fonts, no cell given: --identify cuts them by the glyph size that
// identifies every piece; a length that no cut identifies is told to pass --size.
TEST_F(Decode, IdentifyCutsAnArrayOfSeveralGlyphsWithNoCellGiven) {
    const std::filesystem::path built(TAVELIN_BIN_DIR);
    if (!std::filesystem::exists(built / "asc16"))
        GTEST_SKIP() << "the font files are missing: build the target tavelin_fonts";
    // Returns records first and first + 1 as one run of bytes, so the file must hold at least
    // first + 2 records. u8path reads the name as UTF-8, which the Chinese file names need on a
    // system whose own encoding is another.
    const auto records = [&](const std::string &file, std::size_t size, std::size_t first) {
        const std::string data = testing::ReadWholeFile(built / std::filesystem::u8path(file));
        return std::vector<std::uint8_t>(data.begin() + std::ptrdiff_t(first * size),
                                         data.begin() + std::ptrdiff_t((first + 2) * size));
    };
    std::vector<std::uint8_t> unknown(64);
    // 37 is odd, so k * 37 + 11 taken modulo 256 gives 64 different values: neither half is blank
    // or a repeat of the other.
    for (std::size_t k = 0; k < unknown.size(); ++k)
        unknown[k] = std::uint8_t(k * 37 + 11);
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        int status;
        std::vector<std::string> wanted; // in the report
    };
    // Record 1410 is 啊: 15 zones, 0xA1 to 0xAF, of 94 records come before B0A1. asc16 starts at
    // the space, so A is record 33. The 64 unknown bytes could be 2 glyphs of 32, so that case is
    // given the advice about --size; the 25 bytes suit no cell and get none.
    const Case cases[] = {
        {"two 16x16",
         records("hzk16宋", 32, 1410),
         0,
         {"cut into 2 glyphs of 32 bytes\n", "piece 1 of 2:\n啊 B0A1, 16*16宋体, ",
          "piece 2 of 2:\n阿 B0A2, 16*16宋体, "}},
        {"two 12x12",
         records("hzk12宋", 24, 1410),
         0,
         {"cut into 2 glyphs of 24 bytes\n", "piece 1 of 2:\n啊 B0A1, 12*12宋体, ",
          "piece 2 of 2:\n阿 B0A2, 12*12宋体, "}},
        {"two ASCII 8x16",
         records("asc16", 16, 'A' - 0x20),
         0,
         {"cut into 2 glyphs of 16 bytes\n", "piece 1 of 2:\nA 41, asc16, ", "piece 2 of 2:\nB 42, asc16, "}},
        {"no cut identifies",
         unknown,
         2,
         {"found in no font, cell and layout; 2 glyphs of 32 bytes? pass --size (or --cell) to cut them"}},
        {"no cell divides",
         std::vector<std::uint8_t>(unknown.begin(), unknown.begin() + 25),
         2,
         {"25 bytes\nfound in no font, cell and layout\n"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = decode({"--identify"}, CDataText(c.bytes));
        EXPECT_EQ(run.status, c.status) << run.err;
        for (const std::string &text : c.wanted)
            EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
        EXPECT_EQ(run.out.find("cut into") != std::string::npos, c.status == 0) << run.out;
    }

    // Without --identify the cut is unknown: the default 16x16 cell when it fits, else --size is asked for.
    const std::string twelve = CDataText(records("hzk12宋", 24, 1410));
    // Two 12x12 records are 2 * 24 = 48 bytes, no multiple of the default 32. They divide by 24
    // and by 12, so the message offers both 12x12 and 6x12 and the command does not choose.
    const CliRun asked = decode({}, twelve);
    EXPECT_EQ(asked.status, 65);
    EXPECT_NE(asked.err.find("12x12, 6x12: pass --size (or --cell)"), std::string::npos) << asked.err;
    const CliRun told = decode({"--size", "12"}, twelve);
    EXPECT_EQ(told.status, 0) << told.err;
    EXPECT_NE(told.out.find("glyph 2, "), std::string::npos) << told.out;
}

} // namespace
} // namespace tavelin
