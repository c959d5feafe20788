// The u8g2 and BDF formats of tavelin-cli table without the third-party tools: the BDF of a whole
// font read back by Tavelin's own font builder gives the very font files it was made from, and the
// u8g2 font with its header builds as strict C99. (tests/interop/u8g2 draws them with u8g2 itself.)
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli_run.h"
#include "commands.h"

#ifndef TAVELIN_C_COMPILER
#define TAVELIN_C_COMPILER "" // none was found when the build was configured
#endif

namespace tavelin {
namespace {

using testing::CliRun;
using testing::ReadWholeFile;
using testing::RunProgram;
using testing::TempFolder;

const std::filesystem::path kBinDir = TAVELIN_BIN_DIR;

class FontFormats : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kBinDir / "asc24"))
            GTEST_SKIP() << "the font files are missing: build the target tavelin_fonts";
    }
    TempFolder work_;
};

TEST_F(FontFormats, WholeFontBdfReadsBackThroughTheFontBuilderAsTheSameFiles) {
    struct Case {
        std::vector<std::string> choice; // table options that choose the font
        std::string size, fontFile, asciiFile;
    };
    const Case cases[] = {
        {{"--font", "1"}, "16", "hzk16宋", "asc16"},
        {{"--size", "24"}, "24", "hzk24宋", "asc24"},
        {{"--size", "12", "--cell", "native"}, "12", "hzk12宋", "asc12"},
    };
    const std::string bdf = (work_.path() / "font.bdf").string();
    const std::string back = (work_.path() / "back").string();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fontFile);
        std::vector<std::string> args{"table", "--all", "--format", "bdf", "-o", bdf};
        args.insert(args.end(), c.choice.begin(), c.choice.end());
        const CliRun made = testing::RunCli(args);
        ASSERT_EQ(made.status, 0) << made.err;

        const CliRun hanzi =
            RunProgram((kBinDir / "tavelin-mkfont").string(), {"--source", bdf, "--size", c.size, "-o", back});
        ASSERT_EQ(hanzi.status, 0) << hanzi.err;
        EXPECT_TRUE(ReadWholeFile(back) == ReadWholeFile(kBinDir / c.fontFile));
        const CliRun ascii = RunProgram((kBinDir / "tavelin-mkfont").string(),
                                        {"--ascii", "--source", bdf, "--size", c.size, "-o", back});
        ASSERT_EQ(ascii.status, 0) << ascii.err;
        EXPECT_TRUE(ReadWholeFile(back) == ReadWholeFile(kBinDir / c.asciiFile));
    }
}

TEST_F(FontFormats, U8g2FontAndHeaderBuildAsStrictC99) {
    if (std::string(TAVELIN_C_COMPILER).empty())
        GTEST_SKIP() << "no C compiler was found when the tests were configured";
    // What the font needs of u8g2.h, so that this builds without u8g2.
    std::ofstream(work_.path() / "u8g2.h") << "#include <stdint.h>\n#define U8G2_FONT_SECTION(name)\n";
    std::ofstream(work_.path() / "main.c") << "#include <stdio.h>\n#include \"ui_font.h\"\n"
                                              "int main(void) { printf(\"%u %d\", (unsigned)sizeof ui_font, "
                                              "UI_FONT_ASCENT); return 0; }\n";
    const std::string font = (work_.path() / "ui_font.c").string();
    const std::string header = (work_.path() / "ui_font.h").string();
    const CliRun made = testing::RunCli(
        {"table", "--format", "u8g2", "--name", "ui_font", "-o", font, "--header", header, "温度 25.3℃ gjy，。"});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string program = (work_.path() / "main").string();
    const CliRun compiled = RunProgram(TAVELIN_C_COMPILER, {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror",
                                                            "-I", work_.path().string(), font,
                                                            (work_.path() / "main.c").string(), "-o", program});
    ASSERT_EQ(compiled.status, 0) << compiled.out << compiled.err;
    const CliRun ran = RunProgram(program, {});
    // The array is as long as the file says; the baseline runs under the lowest ink of the digits 2, 5, 3
    // (asc16: 16 one-byte rows a character from the space on).
    const std::string declared = ReadWholeFile(font);
    const auto at = declared.find("ui_font[") + 8;
    const std::string asc16 = ReadWholeFile(kBinDir / "asc16");
    int baseline = 0;
    for (const char digit : {'2', '5', '3'})
        for (int row = 0; row < 16; ++row)
            if (asc16[std::size_t((digit - ' ') * 16 + row)] != 0)
                baseline = std::max(baseline, row + 1);
    EXPECT_EQ(ran.out, declared.substr(at, declared.find(']', at) - at) + " " + std::to_string(baseline));
}

// Runs a command line of plain words (no quoting) in the work folder.
CliRun RunLine(const std::string &line, const std::filesystem::path &folder) {
    std::vector<std::string> words;
    std::istringstream split(line);
    for (std::string word; split >> word;)
        words.push_back(word);
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const CliRun run = testing::RunCli({words.begin() + 1, words.end()});
    std::filesystem::current_path(before);
    return run;
}

TEST_F(FontFormats, ExamplesOfTheHelpAndTheReadmeRun) {
    std::vector<std::string> lines;
    for (const std::string_view example : cli::kTableCommand.examples) {
        if (example.find("u8g2") != std::string_view::npos || example.find("bdf") != std::string_view::npos)
            lines.emplace_back(example);
    }
    // The command lines of the README's u8g2 section.
    std::istringstream readme(ReadWholeFile(std::filesystem::path(TAVELIN_SOURCE_DIR) / "README.md"));
    bool inSection = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("## "))
            inSection = line == "## Using Tavelin's fonts with u8g2";
        else if (inSection && line.starts_with("tavelin-cli "))
            lines.push_back(line);
    }
    ASSERT_GE(lines.size(), 4u);
    for (const std::string &line : lines) {
        SCOPED_TRACE(line);
        const CliRun run = RunLine(line, work_.path());
        EXPECT_EQ(run.status, 0) << run.err;
        const auto output = line.find(" -o ");
        ASSERT_NE(output, std::string::npos);
        const std::string file = line.substr(output + 4, line.find(' ', output + 4) - output - 4);
        EXPECT_GT(std::filesystem::file_size(work_.path() / file), 0u);
    }
}

// Every format writes its C header with --header, and the header alone builds as strict C99.
TEST_F(FontFormats, EveryFormatWritesAHeaderThatBuildsAsC99) {
    for (const char *format : {"c", "asm", "bin", "lvgl", "lvgl-bin", "u8g2", "bdf"}) {
        SCOPED_TRACE(format);
        const auto folder = work_.path() / format;
        std::filesystem::create_directories(folder);
        const CliRun run =
            testing::RunCli({"table", "--format", format, "--name", "ui_font", "-o", (folder / "out").string(),
                             "--header", (folder / "ui_font.h").string(), "中A"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(ReadWholeFile(folder / "ui_font.h").find("UI_FONT"), std::string::npos);
        if (std::string(TAVELIN_C_COMPILER).empty())
            continue;
        if (std::string(format) == "u8g2") // the u8g2 header includes u8g2's own
            std::ofstream(folder / "u8g2.h") << "#include <stdint.h>\n#define U8G2_FONT_SECTION(name)\n";
        std::ofstream(folder / "use.c") << "#include \"ui_font.h\"\nint main(void) { return 0; }\n";
        const CliRun built =
            RunProgram(TAVELIN_C_COMPILER, {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-fsyntax-only",
                                            "-I", folder.string(), (folder / "use.c").string()});
        EXPECT_EQ(built.status, 0) << built.err;
    }
}

} // namespace
} // namespace tavelin
