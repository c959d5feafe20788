// tavelin-cli table as a firmware build uses it: the generated C compiled with the system's compiler and
// linked with a host program that looks every character of a string up through the generated code; its
// bytes must be the engine's for that layout. Runs on the font files the build makes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "cli_run.h"
#include "font/glyph_source.h"
#include "layout/layout.h"
#include "text/code_page_936.h"
#include "text/utf8.h"

#ifndef TAVELIN_AVR_GCC
// An empty path makes the flash test skip itself.
#define TAVELIN_AVR_GCC "" // not installed when the build was configured
#endif
#ifndef TAVELIN_C_COMPILER
// An empty path makes SetUp skip every test of the fixture, even those that only run the command.
#define TAVELIN_C_COMPILER "" // none was found when the build was configured
#endif

namespace tavelin {
namespace {

using testing::CliRun;
using testing::ReadWholeFile;
using testing::RunProgram;
using testing::TempFolder;

// Seven full-width and seven ASCII characters, each used once. The binary test has these counts
// and the resulting offsets written out, so a change here must be carried over there.
constexpr std::string_view kTableText = "温度25.3V，电压OK。℃";
// What the host looks up: the table's characters and one it lacks (一).
constexpr std::string_view kLookedUp = "温度25.3V，电压OK。℃一";

// Prints "CODE:BYTES" (or "CODE:none") a character of argv[1], decoded by the table's own decoder.
constexpr std::string_view kHostProgram = R"(#include <stdio.h>
#include "table.h"

int main(int argc, char **argv)
{
    const char *s = argc > 1 ? argv[1] : "";
    unsigned long code;
    while ((code = NEXT(&s)) != 0) {
        const unsigned char *glyph = code < 0x80 ? tavelin_font_find_ascii(code) : tavelin_font_find(code);
        unsigned int count = code < 0x80 ? TAVELIN_FONT_ASCII_GLYPH_BYTES : TAVELIN_FONT_GLYPH_BYTES;
        unsigned int i;
        printf("%lX:", code);
        if (!glyph)
            printf("none");
        for (i = 0; glyph && i < count; ++i)
            printf("%02X", glyph[i]);
        printf("\n");
    }
    return 0;
}
)";

// Two upper-case digits a byte with no separator, the same form the host program prints. The
// buffer holds the two digits and the terminating zero.
std::string HexBytes(const std::vector<std::uint8_t> &bytes) {
    std::string text;
    char hex[3];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(hex, sizeof hex, "%02X", byte);
        text += hex;
    }
    return text;
}

// The font of a case; the folder is the fixture's.
GlyphSourceOptions FontOf(int fontIndex, TwelveCell cell = TwelveCell::Sixteen, Scheme scheme = {}) {
    GlyphSourceOptions options;
    options.fontIndex = fontIndex;
    options.twelveCell = cell;
    options.scheme = scheme;
    return options;
}

// One table described twice: options is what the command line is given, while font and layout are
// the same choice as engine values. The two must be kept in step by hand, since Expected() uses
// only the engine values and the command sees only the options. gb2312 selects the index and, with
// it, the encoding of the text the host reads.
struct TableCase {
    std::vector<std::string> options;
    GlyphSourceOptions font;
    Layout layout;
    bool gb2312 = false;
};

// Looked() returns what the compiled host printed and Expected() what the engine says it should
// print, so a test only has to compare the two strings. Generated sources and programs go to
// work_.
class TableCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the bodies can use the
        // compiler and fontDir_ without checking them again.
        if (std::string(TAVELIN_C_COMPILER).empty())
            GTEST_SKIP() << "no C compiler was found when the tests were configured";
        fontDir_ = TAVELIN_BIN_DIR;
        // The ASCII file stands for the whole set of font files here; the others are not looked
        // for.
        if (!std::filesystem::exists(fontDir_ / "asc16"))
            GTEST_SKIP() << "the font files are missing: build the target tavelin_fonts";
    }

    // The lines the host should print: the engine's bytes for each character, "none" for one not in the table.
    std::string Expected(const TableCase &c) {
        GlyphSourceOptions font = c.font;
        font.fontDir = fontDir_;
        const GlyphSource source(font);
        std::string lines;
        for (const char32_t ch : CodePoints(kLookedUp)) {
            // ASCII keeps its code point under either index. Any other character is listed by its
            // double-byte code for gb2312, so 温 is CEC2 there and 6E29 under Unicode. The
            // dereference needs every looked-up character to have such a code.
            const std::uint32_t code = c.gb2312 && !IsHalfWidthAscii(ch) ? *DoubleByteCode(ch) : std::uint32_t(ch);
            char head[16];
            // No padding, to match the host's %lX.
            std::snprintf(head, sizeof head, "%X:", unsigned(code));
            Glyph glyph;
            // Searching for the UTF-8 bytes is exact, because an encoded character cannot match
            // from the middle of another one.
            const bool inTable = kTableText.find(Utf8(ch)) != std::string_view::npos;
            // The font must have even the character left out of the table, so that "none" shows a
            // gap in the table and not in the font.
            EXPECT_EQ(source.Find(ch, glyph), LookupResult::GlyphFound);
            lines += head + (inTable ? HexBytes(EncodeGlyph(glyph, c.layout)) : std::string("none")) + "\n";
        }
        return lines;
    }

    // Makes the table, compiles it with the host (as C99, and as C++ when asked) and runs the host.
    std::string Looked(const TableCase &c, const std::string &compiler, const std::vector<std::string> &flags) {
        // The case's options follow the common ones, and the text goes last as the positional
        // argument.
        std::vector<std::string> args{"table", "--index", c.gb2312 ? "gb2312" : "unicode", "-o",
                                      (work_.path() / "table.c").string(), "--header",
                                      (work_.path() / "table.h").string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(std::string(kTableText));
        const CliRun made = testing::RunCli(args);
        // These checks do not stop the function: it returns a string, and GoogleTest's ASSERT
        // macros only work in functions returning void. After a failed step the later ones still
        // run and may add failures of their own.
        EXPECT_EQ(made.status, 0) << made.err;
        // The temporary stream closes at the end of this statement, so the source is complete on
        // disk before the compiler reads it.
        std::ofstream(work_.path() / "host.c") << kHostProgram;
        std::vector<std::string> compile = flags;
        // NEXT becomes the generated decoder that matches the index, for instance
        // tavelin_font_next_gb2312. The codes it returns are then the ones the table is keyed by.
        compile.insert(compile.end(), {"-DNEXT=tavelin_font_next_" + std::string(c.gb2312 ? "gb2312" : "utf8"),
                                       "-I", work_.path().string(), (work_.path() / "table.c").string(),
                                       (work_.path() / "host.c").string(), "-o", (work_.path() / "host").string()});
        const CliRun compiled = RunProgram(compiler, compile);
        EXPECT_EQ(compiled.status, 0) << compiled.out << compiled.err;
        // The text has to be in the encoding that decoder reads: GBK bytes for the gb2312 index,
        // UTF-8 otherwise.
        const std::string text = c.gb2312 ? *Utf8ToGbk(kLookedUp) : std::string(kLookedUp);
        const CliRun host = RunProgram((work_.path() / "host").string(), {text});
        EXPECT_EQ(host.status, 0);
        return host.out;
    }

    // With -Werror a mere warning in the generated C fails the test, as it would in a strict
    // firmware build.
    const std::vector<std::string> kC99{"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror"};
    std::filesystem::path fontDir_;
    TempFolder work_;
};

TEST_F(TableCommand, GeneratedCFindsEveryCharacterOfAUtf8OrGb2312StringWithTheEnginesBytes) {
    const Layout pages{Scan::Pages, BitOrder::LsbFirst, Ink::Positive};
    // The cases cover presets alone, presets with a size, and layouts spelled out by single
    // options. Font 0 appears both in its native cell and in a cell of sixteen, and the last two
    // cases use the gb2312 index.
    const TableCase cases[] = {
        {{"--preset", "ssd1306"}, FontOf(1), pages},
        {{"--preset", "st7920", "--size", "24", "--cell", "native"}, FontOf(3), kRowLayout},
        {{"--size", "12", "--cell", "native", "--scan", "columns", "--bit-order", "lsb-first", "--ink", "inverted"},
         FontOf(0, TwelveCell::Native),
         {Scan::Columns, BitOrder::LsbFirst, Ink::Inverted}},
        {{"--font", "0", "--cell", "16", "--scheme", "1,3", "--scan", "row-columns"},
         FontOf(0, TwelveCell::Sixteen, {1, 3}),
         {Scan::RowColumns, BitOrder::MsbFirst, Ink::Positive}},
        {{"--font", "5", "--arrangement", "2"}, FontOf(5), {Scan::Columns, BitOrder::MsbFirst, Ink::Positive}},
        {{"--preset", "pcd8544"}, FontOf(1), pages, true},
        {{"--size", "12", "--preset", "ks0108"}, FontOf(0, TwelveCell::Native), pages, true},
    };
    for (const TableCase &c : cases) {
        // The trace names a case by its first two options, so every case needs at least two.
        SCOPED_TRACE(c.options.front() + " " + c.options[1] + (c.gb2312 ? " gb2312" : " unicode"));
        // Each case overwrites table.c, table.h and the host program of the one before.
        EXPECT_EQ(Looked(c, TAVELIN_C_COMPILER, kC99), Expected(c));
    }
    // The same text compiles as C++ too.
    const std::vector<std::string> cxx{"-x", "c++", "-Wall", "-Wextra", "-pedantic", "-Werror"};
    // -x c++ applies only to the inputs named after it. Looked() puts the flags ahead of the
    // source files, which is what makes the .c files compile as C++.
    EXPECT_EQ(Looked(cases[0], TAVELIN_CXX_COMPILER, cxx), Expected(cases[0]));
}

TEST_F(TableCommand, BinaryRecordsAreFoundThroughTheGeneratedIndex) {
    const std::string records = (work_.path() / "font.bin").string();
    const CliRun made = testing::RunCli({"table", "--format", "bin", "--preset", "ssd1306", "-o", records, "--header",
                                         (work_.path() / "font.h").string(), std::string(kTableText)});
    ASSERT_EQ(made.status, 0) << made.err;
    // The options name only font.bin and font.h; the C source with the lookup is expected beside
    // them under this name.
    const std::string index = (work_.path() / "font_index.c").string();
    EXPECT_NE(ReadWholeFile(index).find("#include \"font.h\"\n"), std::string::npos);
    // The firmware takes every declaration from the header.
    std::ofstream(work_.path() / "host.c") << R"(#include <stdio.h>
#include "font.h"
typedef char glyph_size_is_32[TAVELIN_FONT_GLYPH_BYTES == 32 && TAVELIN_FONT_COUNT == 7 ? 1 : -1];
int main(void)
{
    printf("%ld %ld %ld %ld\n", tavelin_font_find(0x6E29), tavelin_font_find(0x4E00), tavelin_font_find_ascii('2'),
           tavelin_font_find_ascii('V'));
    return 0;
}
)";
    // The host's typedef gets an array size of -1 unless a glyph has 32 bytes and the count is 7,
    // so compiling it already checks the header's constants.
    std::vector<std::string> compile = kC99;
    compile.insert(compile.end(), {"-I", work_.path().string(), index, (work_.path() / "host.c").string(), "-o",
                                   (work_.path() / "host").string()});
    const CliRun compiled = RunProgram(TAVELIN_C_COMPILER, compile);
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    // Full-width glyphs by code: ℃ 。 压 度 温 电 ，; then ASCII: . 2 3 5 K O V.
    const CliRun host = RunProgram((work_.path() / "host").string(), {});
    // In binary form the lookups return byte offsets into the records, or -1. 温 is fifth by code,
    // so 4 * 32 = 128, and 一 is absent. The ASCII glyphs start after 7 * 32 = 224 bytes: '2' is
    // second, at 240, and 'V' seventh, at 320.
    EXPECT_EQ(host.out, std::to_string(4 * 32) + " -1 " + std::to_string(7 * 32 + 1 * 16) + " " +
                            std::to_string(7 * 32 + 6 * 16) + "\n");
    // 224 + 112 = 336 bytes: the file holds the glyphs and nothing else, no header or padding.
    EXPECT_EQ(std::filesystem::file_size(records), 7u * 32 + 7u * 16);

    GlyphSourceOptions wenFont = FontOf(1);
    wenFont.fontDir = fontDir_;
    GlyphSource source(wenFont);
    Glyph wen;
    ASSERT_EQ(source.Find(U'温', wen), LookupResult::GlyphFound);
    const auto bytes = EncodeGlyph(wen, {Scan::Pages, BitOrder::LsbFirst, Ink::Positive});
    // The offset found above must lead to the right glyph too: bytes 128 to 159 are compared with
    // the engine's own encoding of 温.
    EXPECT_EQ(ReadWholeFile(records).substr(4 * 32, 32), std::string(bytes.begin(), bytes.end()));
}

// avr-gcc keeps const data in RAM unless it is PROGMEM: with the storage macro the tables must land in
// flash (.progmem.data), and without it in .data, which shows the check can tell.
TEST_F(TableCommand, TheStorageMacroPutsTheTablesInAvrFlash) {
    const std::filesystem::path avrGcc = TAVELIN_AVR_GCC;
    // objdump is looked for in the folder of avr-gcc, so both come from the same toolchain.
    const std::filesystem::path objdump = avrGcc.parent_path() / "avr-objdump";
    if (avrGcc.empty() || !std::filesystem::exists(objdump))
        GTEST_SKIP() << "avr-gcc and avr-objdump are not installed (Debian: gcc-avr avr-libc binutils-avr)";
    const auto source = work_.path() / "ui_font.c";
    // The name ui_font prefixes the tables' symbols and, in upper case, the storage macros defined
    // below.
    const CliRun made = testing::RunCli({"table", "--name", "ui_font", "--preset", "ssd1306", "-o", source.string(),
                                         "--header", (work_.path() / "ui_font.h").string(), "温度25.3V"});
    ASSERT_EQ(made.status, 0) << made.err;
    // Compiles the table to an object file with the given macros and returns one word for each of
    // the three tables, in the order of the names: "flash", "ram", or "?" when it is in neither
    // place or has no symbol.
    const auto sectionOf = [&](const std::vector<std::string> &storage) {
        std::vector<std::string> compile{"-mmcu=atmega328p", "-Os", "-c"};
        compile.insert(compile.end(), kC99.begin(), kC99.end());
        compile.insert(compile.end(), storage.begin(), storage.end());
        compile.insert(compile.end(), {source.string(), "-o", (work_.path() / "ui_font.o").string()});
        const CliRun compiled = RunProgram(avrGcc.string(), compile);
        EXPECT_EQ(compiled.status, 0) << compiled.err;
        const CliRun symbols = RunProgram(objdump.string(), {"-t", (work_.path() / "ui_font.o").string()});
        std::string sections;
        // In objdump's symbol table the name ends the line. The leading space and the line break
        // make each search match a whole name.
        for (const std::string_view name : {" ui_font_glyphs\n", " ui_font_codes\n", " ui_font_ascii_codes\n"}) {
            const std::size_t at = symbols.out.find(name);
            // Finds the start of the symbol's line. If no line break comes before it, rfind gives
            // npos, and adding 1 wraps that to 0, the start of the output.
            const std::size_t line = symbols.out.rfind('\n', at) + 1;
            const std::string text = at == std::string::npos ? "" : symbols.out.substr(line, at - line);
            // The flash section has to be tested first: ".progmem.data" also contains ".data" and
            // would otherwise count as RAM.
            sections += text.find(".progmem.data") != std::string::npos ? "flash "
                        : text.find(".data") != std::string::npos || text.find(".rodata") != std::string::npos ? "ram "
                                                                                                               : "? ";
        }
        return sections;
    };
    // The read macros are set together with the storage, because an AVR reads flash through
    // special instructions and not through a plain pointer.
    EXPECT_EQ(sectionOf({"-DUI_FONT_STORAGE=PROGMEM", "-DUI_FONT_READ_BYTE(p)=pgm_read_byte(p)",
                         "-DUI_FONT_READ_CODE(p)=pgm_read_word(p)"}),
              "flash flash flash ");
    EXPECT_EQ(sectionOf({}), "ram ram ram ");
}

TEST_F(TableCommand, SameInputSameBytesAndTheAssemblerForm) {
    // Without -o the table goes to standard output, where the checks below read it.
    const std::vector<std::string> args{"table", "--format", "asm", "--name", "lcd", "--index", "gb2312", "温A"};
    const CliRun first = testing::RunCli(args);
    ASSERT_EQ(first.status, 0) << first.err;
    // Equal output from two runs means nothing that changes between them, such as the time, may
    // enter the table.
    EXPECT_EQ(testing::RunCli(args).out, first.out);
    EXPECT_NE(first.out.find("; Made by:  tavelin-cli table --format asm --name lcd --index gb2312 温A\n"),
              std::string::npos);
    // The code begins with a letter, so the assembler form puts a 0 before it; otherwise CEC2h
    // would read as a name. The label further down needs none.
    EXPECT_NE(first.out.find("lcd_codes:\n        DW 0CEC2h\n"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("; '温' GB2312 CEC2\n"), std::string::npos);
    EXPECT_NE(first.out.find("lcd_CEC2:\n        DB "), std::string::npos);
    EXPECT_NE(first.out.find("lcd_0041:\n        DB "), std::string::npos);
}

TEST_F(TableCommand, AMissingCharacterIsNamedWithItsFileAndLineAndNothingIsWritten) {
    // 😀 stands on the third line, which the message must give. 表情 occurs only in the comment, so
    // any mention of 表 would show that --strings-only let comments through.
    std::ofstream(work_.path() / "ui.c") << "// 表情 in a comment is not taken\n"
                                            "const char *ok = \"温度\";\n"
                                            "const char *smile = \"好😀\";\n";
    const auto output = work_.path() / "font.c";
    // An earlier table is put in place to show that a failed run leaves the old output as it was.
    std::ofstream(output) << "older table";
    const CliRun run = testing::RunCli({"table", "--strings-only", "--from", (work_.path() / "ui.c").string(), "-o",
                                        output.string(), "--header", (work_.path() / "font.h").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find((work_.path() / "ui.c").string() + ":3: '😀' U+1F600: "), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("表"), std::string::npos) << run.err;
    EXPECT_EQ(ReadWholeFile(output), "older table");
    EXPECT_FALSE(std::filesystem::exists(work_.path() / "font.h"));

    const CliRun usage = testing::RunCli({"table", "--preset", "nope", "温"});
    EXPECT_EQ(usage.status, 64);
    EXPECT_NE(usage.err.find("unknown --preset \"nope\""), std::string::npos);
    // Arrangement 3 is one of the half-column orders, which 24-pixel cells do not have, so the
    // combination counts as a usage error.
    const CliRun half = testing::RunCli({"table", "--size", "24", "--arrangement", "3", "温"});
    EXPECT_EQ(half.status, 64);
    const CliRun unreadable = testing::RunCli({"table", "--from", (work_.path() / "absent").string()});
    EXPECT_EQ(unreadable.status, 66) << "a missing input, as in every command";

    // A file of the tree that cannot be read fails the run, unless it is to be skipped; either way it is named,
    // and so is an escape that is no character.
    std::filesystem::create_directories(work_.path() / "tree");
    std::ofstream(work_.path() / "tree" / "ok.c") << "const char *s = \"温\\uD83D\";\n";
    // gone.c is never created, so lost.c is a link to nothing. That makes an unreadable file
    // without touching permissions.
    std::filesystem::create_symlink(work_.path() / "gone.c", work_.path() / "tree" / "lost.c");
    const std::string lost = (work_.path() / "tree" / "lost.c").string();
    const CliRun failed = testing::RunCli({"table", "--strings-only", "--from", (work_.path() / "tree").string()});
    EXPECT_EQ(failed.status, 66);
    EXPECT_NE(failed.err.find(lost), std::string::npos) << failed.err;
    const CliRun skipped =
        testing::RunCli({"table", "--strings-only", "--skip-unreadable", "--from", (work_.path() / "tree").string()});
    // The half surrogate is reported as well but does not change the status: 温 is still taken and
    // the run succeeds.
    EXPECT_EQ(skipped.status, 0) << skipped.err;
    EXPECT_NE(skipped.err.find(lost + ": a link to nothing; skipped"), std::string::npos) << skipped.err;
    EXPECT_NE(skipped.err.find("ok.c:1: \\uD83D is half of a surrogate pair"), std::string::npos) << skipped.err;
}

} // namespace
} // namespace tavelin
