// tavelin-cli check as a build or CI runs it: problems in the compiler's format or as JSON, exit statuses,
// pictures of the strings that do not fit, and the examples of its help.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "cli_run.h"
#include "commands.h"
#include "display/display_image.h"
#include "display/overflow_picture.h"
#include "font/font_catalogue.h"
#include "text/json_strings.h"

namespace tavelin::cli {
namespace {

using testing::ReadWholeFile;
using testing::RunCli;
using testing::TempFolder;

// A 16x16 font with every GB2312 character (blank) and its ASCII companion, and the files to check.
class Check : public ::testing::Test {
protected:
    // One record of this font is 16 x 16 / 8 = 32 bytes, and an ASCII record is 8 px wide, so 16
    // bytes. 中 (0xD6D0) gets 32 bytes of 0xFF, solid ink, which the picture test needs in order to
    // find coloured pixels at known places.
    void SetUp() override {
        testing::WriteFontFile(SelectFont(1, fonts.path()).fontPath, 32,
                               {{0xD6D0, std::vector<std::uint8_t>(32, 0xFF)}});
        std::ofstream(fonts.path() / "asc16", std::ios::binary) << std::string(kAsciiRecordCount * 16, '\0');
    }
    // Returns the full path as text, since the tests pass it as an argument and also expect it at
    // the head of each problem line.
    std::string Write(const std::string &name, const std::string &text) {
        const auto path = files.path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Puts the command name and the fixture's font folder before the given arguments, so a case
    // with no arguments still runs "check --font-dir ...".
    testing::CliRun Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"check", "--font-dir", fonts.path().string()});
        return RunCli(args);
    }
    TempFolder fonts, files;
};

TEST_F(Check, ProblemsOfEachKindOfFileInTheCompilersFormat) {
    const std::string po = Write("zh.po", "msgctxt \"menu\"\nmsgid \"Save\"\nmsgstr \"保存保存保存保存\"\n\n"
                                          "msgid \"Load\"\nmsgstr \"载入载入载入载入A\"\n\n"
                                          "msgid \"Alloy\"\nmsgstr \"镕\"\n");
    // The first line of alarm.text takes 32 + 8 + 32 = 72 px and "temperature" 11 x 8 = 88 px. The
    // widest line is the one reported: 88 - 64 = 24 px too many. Two lines of 16 px fill the 32-px
    // height exactly, so height is no problem here.
    const std::string json = Write("ui.json", "{\"alarm\": {\"text\": \"高温 high\\ntemperature\"},\n"
                                              " \"menu\": [\"设置\"]}");
    const std::string c = Write("menu.c", "// \"not checked\"\nconst char *a =\n  \"温度温度温度温度温\";\n");
    // A matching limit takes the place of --box: alarm.text is measured against 64 px although the
    // command line says 128x16.
    const std::string limits = Write("limits.json", "{\"alarm.*\": \"64x32\", \"menu*\": \"128x16\"}");

    const auto run = Run({"--box", "128x16", "--limits", limits, po, json, c});
    EXPECT_EQ(run.status, kExitSkipped) << run.err;
    EXPECT_EQ(run.out, po + ":6: Load: too wide by 8 px (136 px in a 128-px box)\n" + po +
                           ":9: Alloy: missing 镕 U+9555\n" + json +
                           ":1: alarm.text: too wide by 24 px (88 px in a 64-px box)\n" + c + ":3: " + c +
                           ":3: too wide by 16 px (144 px in a 128-px box)\n");
    // Strings: three in the PO file, two in the JSON file, one in the C file. Problems: two, one
    // and one.
    EXPECT_NE(run.err.find("4 problem(s) in 6 strings"), std::string::npos) << run.err;

    // Wrapped at 64 px: "高温" and "high" at the space, then the 88-px "temperature" cut at 64 px.
    const auto wrapped = Run({"--box", "128x16", "--limits", limits, "--wrap", json});
    // "temperature" is cut after eight letters (64 px), leaving "ure" on a line of its own. With
    // "高温" and "high" that makes four lines, 64 px in a 32-px box, so 32 px too tall.
    EXPECT_EQ(wrapped.out, json + ":1: alarm.text: too tall by 32 px (4 lines of 16 px in a 32-px box)\n");

    // Nine characters are exactly 144 px: a string as wide as its box fits, and text output then
    // stays empty.
    const auto fits = Run({"--box", "144x16", c});
    EXPECT_EQ(fits.status, kExitOk) << fits.out << fits.err;
    EXPECT_EQ(fits.out, "");
}

TEST_F(Check, JsonReportAndPicturesOfWhatDoesNotFit) {
    // Three characters are 48 px, 8 px over the 40-px box, while the single one under "ok" fits
    // and must leave no trace in the report but the count of strings.
    const std::string json = Write("ui.json", "{\"title\": \"中中中\", \"ok\": \"中\"}");
    // The test does not create this folder, so the command has to.
    const auto pictures = files.path() / "overflow";
    const auto run = Run({"--format", "json", "--box", "40x16", "--render", pictures.string(), json});
    EXPECT_EQ(run.status, kExitSkipped) << run.err;

    // The report is read back with the reader used for string files, which flattens it to keys
    // such as problems[0].file. The numbers are looked for in the raw output further down.
    std::vector<KeyedString> report;
    std::string error;
    ASSERT_TRUE(ReadJsonStrings(run.out, report, error)) << error << "\n" << run.out;
    std::map<std::string, std::string> fields;
    for (const KeyedString &field : report)
        fields[field.key] = field.text;
    EXPECT_EQ(fields["problems[0].file"], json);
    EXPECT_EQ(fields["problems[0].key"], "title");
    EXPECT_EQ(fields["problems[0].problem"], "too-wide");
    EXPECT_EQ(fields["problems[0].box"], "40x16");
    EXPECT_EQ(fields["problems[0].picture"], (pictures / "ui.json-1.png").string());
    // Uses contains because operator[] would add the missing key. In the lines above that does no
    // harm: an absent field reads as empty text and fails the comparison.
    EXPECT_FALSE(fields.contains("problems[1].key")) << run.out;
    EXPECT_NE(run.out.find("\"strings\":2"), std::string::npos);
    EXPECT_NE(run.out.find("\"by\":8,\"width\":48"), std::string::npos);

    // Each display pixel 4x4 with a grid; the third 中 is all ink, its part past 40 px in the overflow colour.
    const auto png = ReadPng(ReadWholeFile(pictures / "ui.json-1.png"));
    ASSERT_TRUE(png);
    // Four picture pixels for each display pixel and one more for the closing grid line: 48 x 4 +
    // 1 = 193 wide, 16 x 4 + 1 = 65 high.
    EXPECT_EQ(png->width, 48 * 4 + 1);
    EXPECT_EQ(png->height, 16 * 4 + 1);
    // The + 2 lands inside a 4x4 cell, clear of the grid. Display columns 38 and 44 both lie in
    // the third 中 (columns 32 to 47), one on each side of the box edge at 40.
    EXPECT_EQ(png->at(38 * 4 + 2, 8 * 4 + 2), DisplayColours{}.ink);
    EXPECT_EQ(png->at(44 * 4 + 2, 8 * 4 + 2), kOverflowColours.ink);
    // Counts the entries of the folder: the string that fits gets no picture.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pictures), {}), 1);
}

TEST_F(Check, ExitStatusesForBadFilesAndOptions) {
    const std::string good = Write("good.json", "{\"a\": \"中\"}");
    // The calls to Write run while this table is built, so the files exist before the first case
    // runs. Two cases add a good file to show that it does not hide the bad one.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"--box", "128x16", (files.path() / "absent.po").string()}, kExitBadInput, "cannot read "},
        {{"--box", "128x16", Write("bad.po", "msgid \"a\"\nmsgstr \"b")},
         kExitBadInput,
         "bad.po:2: msgstr: a string in double quotes was expected"},
        {{"--box", "128x16", Write("bad.json", "{\"a\": \"b\",}"), good},
         kExitBadInput,
         "bad.json:1: a member name in double quotes was expected"},
        {{"--limits", Write("limits.json", "{\"a\": \"big\"}"), good},
         kExitBadInput,
         "limits.json:1: a: \"big\" is not a box WxH"},
        {{"--box", "128", good}, kExitUsage, "--box takes WxH"},
        {{"--wrap", good}, kExitUsage, "--wrap needs a box"},
        {{"--format", "xml", good}, kExitUsage, "--format takes text or json"},
        {{}, kExitUsage, "check needs at least one FILE"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        const auto run = Run(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }

    // A font file that is not there is the font's problem, not the strings'.
    const auto noFont = RunCli({"check", "--font-dir", files.path().string(), "--font", "3", good});
    EXPECT_EQ(noFont.status, kExitFontProblem) << noFont.err;
    EXPECT_NE(noFont.err.find(files.path().string()), std::string::npos) << noFont.err;
}

TEST(CheckHelp, ExamplesRunAgainstTheBuiltFonts) {
    TempFolder work;
    std::filesystem::create_directories(work.path() / "po");
    std::filesystem::create_directories(work.path() / "src");
    std::ofstream(work.path() / "po/zh_CN.po") << "msgid \"Temperature\"\nmsgstr \"温度\"\n";
    std::ofstream(work.path() / "src/menu.c") << "const char *t = \"电压 3.3V\";\n";
    // Twelve characters are 192 px. A 128-px line holds eight, so the title needs two lines, 32 px
    // in a box 16 px high.
    std::ofstream(work.path() / "strings.json") << "{\"menu\": {\"title\": \"设置一二三四五六七八九十\"}}\n";
    std::ofstream(work.path() / "limits.json") << "{\"menu.*\": \"128x16\"}\n";
    // What each example finds in these files: the title runs two lines in 128 px, one too many for the
    // 16-px box its limit gives.
    const struct {
        int status;
        std::string out;
    } expected[] = {{kExitOk, ""}, {kExitSkipped, "strings.json:1: menu.title: too tall by 16 px"}, {kExitOk, "{"}};
    // Stops the test when an example is added or removed without its expected result, before the
    // loop indexes one list by the size of the other.
    ASSERT_EQ(std::size(expected), kCheckCommand.examples.size());
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const std::string_view example = kCheckCommand.examples[i];
        SCOPED_TRACE(example);
        // Swaps the leading program name for the quoted path of the built program, so each example
        // has to begin with "tavelin-cli". The rest stays unquoted for the shell to split, as it
        // would for a user.
        const std::string command =
            std::string(example).replace(0, std::string_view("tavelin-cli").size(), testing::ShellQuote(TAVELIN_CLI));
        // The cd makes the relative file names of the examples, and those in the expected output,
        // refer to the work folder.
        const auto run = testing::RunProgram(
            "/bin/sh", {"-c", "cd " + testing::ShellQuote(work.path().string()) + " && " + command});
        EXPECT_EQ(run.status, expected[i].status) << run.err;
        // rfind from position 0 matches at the start or not at all, so this compares a prefix: "{"
        // accepts whatever JSON report follows.
        EXPECT_EQ(run.out.rfind(expected[i].out, 0), 0u) << run.out;
    }
}

} // namespace
} // namespace tavelin::cli
