// "tavelin-cli mkfont" as a script calls it: exit statuses, the report, and the file it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>

#include "../engine/font_fixture.h"
#include "bdf_writer.h"
#include "glyph_cell.h"

namespace tavelin::fontbuilder {
namespace {

// The status stays -1 when the command could not be started or did not exit normally, which
// matches no status the tests expect.
struct CommandRun {
    int status = -1;
    std::string output; // standard output and standard error
};

// Runs the command through the shell and waits for it to end. The arguments are shell text, so
// paths in them must go through Quoted.
CommandRun RunMkfont(const std::string &arguments) {
    // A command that hangs is ended by timeout after 60 seconds with status 124, so it shows up as
    // a wrong status instead of blocking the tests. Standard error is joined to standard output
    // because popen reads only the latter.
    const std::string command = "timeout 60 " + std::string(TAVELIN_CLI) + " mkfont " + arguments + " 2>&1";
    CommandRun run;
    FILE *pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    // Reads up to the end of the output before pclose; a command still writing to a full pipe
    // would otherwise wait or be cut off.
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit status itself, so it has to be unpacked.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Single quotes keep the shell from splitting or expanding the path. The path itself must hold no
// single quote.
std::string Quoted(const std::filesystem::path &path) {
    return "'" + path.string() + "'";
}

class MkfontCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::BdfFont font;
        // Eleven full rows starting one row below the baseline, which fit a 12-pixel cell.
        font.glyphs = {{0x554A, 0, -1, std::vector<std::string>(11, "############")}}; // 啊 only
        testing::WriteBdf(source_, font);
    }

    // Must stay declared before the two paths: members are initialised in order of declaration,
    // and both call folder_.path().
    testing::TempFolder folder_;
    std::filesystem::path source_ = folder_.path() / "fixture.bdf";
    // The name ends in a Chinese character, so the tests also cover such a path on the command
    // line and in the report.
    std::filesystem::path output_ = folder_.path() / "hzk12宋";
};

TEST_F(MkfontCommandTest, WritesTheFileAndReportsWhatItFilledAndMissed) {
    const CommandRun run = RunMkfont("--source " + Quoted(source_) + " --size 12 -o " + Quoted(output_));
    EXPECT_EQ(run.status, 0) << run.output;
    // 87 x 94 records of 24 bytes, 196272 in all, even though only one of them has ink.
    EXPECT_EQ(std::filesystem::file_size(output_), FontFileSize(12));
    EXPECT_NE(run.output.find("hzk12宋: filled 1 of 7445 GB2312 characters from Fixture"), std::string::npos)
        << run.output;
    // Of 7445 characters one is filled and the ideographic space is blank by nature, which leaves
    // 7443. The list therefore starts at A1A2.
    EXPECT_NE(run.output.find("missed 7443:\n  A1A2、 A1A3。"), std::string::npos) << run.output;
    // The report lists the first 120 missed characters and counts the rest: 7443 - 120 = 7323.
    EXPECT_NE(run.output.find("... and 7323 more"), std::string::npos) << run.output;
}

TEST_F(MkfontCommandTest, RefusesBadArgumentsAndSourcesWithoutTouchingTheOutput) {
    // An existing output lets the test see whether a refused run truncates or replaces it.
    std::ofstream(output_) << "older file";
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    // Status 64 is for command lines that are wrong in themselves, status 1 for well-formed ones
    // whose source cannot be used. Both size limits are tried just outside the range, at 7 and 65.
    const Case cases[] = {
        {"--source " + Quoted(source_) + " -o " + Quoted(output_), 64, "needs --size"},
        {"--source " + Quoted(source_) + " --size 65 -o " + Quoted(output_), 64, "--size must be from 8 to 64"},
        {"--source " + Quoted(source_) + " --size 7 -o " + Quoted(output_), 64, "--size must be from 8 to 64"},
        {"--size 12 -o " + Quoted(output_), 64, "needs --source and -o"},
        {"--source " + Quoted(source_) + " --size 12 --threshold 0 -o " + Quoted(output_), 64, "--threshold"},
        {"--source " + Quoted(source_) + " --from column24 --size 16 -o " + Quoted(output_), 64,
         "--from column24 takes only"},
        {"--source " + Quoted(source_) + " --size 12 --symbols x -o " + Quoted(output_), 64, "--symbols goes with"},
        {"--source " + Quoted(folder_.path() / "absent.ttf") + " --size 12 -o " + Quoted(output_), 1, "no such file"},
        {"--source " + Quoted(source_) + " --size 16 -o " + Quoted(output_), 1, "has no glyphs at 16 pixels"},
        {"--source " + Quoted(source_) + " --from column24 -o " + Quoted(output_), 1, "not a column-wise 24x24 file"},
    };
    for (const Case &c : cases) {
        const CommandRun run = RunMkfont(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
    // Checked after all the runs: the ten bytes must still be there, where a written font would be
    // 196272.
    EXPECT_EQ(std::filesystem::file_size(output_), std::string("older file").size());
}

TEST_F(MkfontCommandTest, AnUnwritableOutputIsExitStatus73) {
    // Source and size are good here, so the missing parent folder is the only thing that can stop
    // the run.
    const CommandRun run = RunMkfont("--source " + Quoted(source_) + " --size 12 -o " +
                              Quoted(folder_.path() / "no-such-folder" / "hzk12宋"));
    EXPECT_EQ(run.status, 73) << run.output;
    EXPECT_NE(run.output.find("cannot write"), std::string::npos) << run.output;
}

// An "A" and a "g" with a descender in a 12-pixel fixture: one baseline fits both (row 8 of 12), each
// glyph's advance is centred in the 6-pixel cell, and every other character is listed as missed.
TEST(MkfontAsciiTest, BuildsTheCompanionFileWithOneBaselineAndListsWhatItMissed) {
    testing::TempFolder folder;
    testing::BdfFont font;
    // "A" takes seven rows above the baseline and "g" five above and two below. In twelve rows a
    // baseline from 7 to 10 holds both; the spare rows are shared out and row 8 is taken. "A" then
    // covers rows 1 to 7 and "g" rows 3 to 9.
    font.glyphs = {
        {'A', 0, 0, {"..#..", ".#.#.", "#...#", "#...#", "#####", "#...#", "#...#"}, 6},
        {'g', 0, -2, {".####", "#...#", "#...#", ".####", "....#", "#...#", ".###."}, 6},
    };
    const auto source = folder.path() / "ascii.bdf";
    const auto output = folder.path() / "asc12";
    testing::WriteBdf(source, font);

    // The size after --ascii or in --size: the same file.
    for (const std::string &arguments : {"--ascii --source " + Quoted(source) + " --size 12 -o " + Quoted(output),
                                         "--ascii 12 --source " + Quoted(source) + " -o " + Quoted(output),
                                         "--source " + Quoted(source) + " --ascii=12 --size 12 -o " + Quoted(output)}) {
        // Removed before each run, so that every spelling of the options has to write the file
        // itself.
        std::filesystem::remove(output);
        const CommandRun run = RunMkfont(arguments);
        ASSERT_EQ(run.status, 0) << arguments << "\n" << run.output;
        // 94 is the 95 printable characters less the space, which is not counted as visible.
        EXPECT_NE(run.output.find("asc12: filled 2 of 94 visible ASCII characters from Fixture Regular, 6x12 pixels, "
                                  "baseline at row 8"),
                  std::string::npos)
            << run.output;
        // 94 - 2 = 92, listed in code order; only the beginning of the list is compared.
        EXPECT_NE(run.output.find("missed 92: !\"#$%&'()*+,-./0123456789"), std::string::npos) << run.output;

        std::ifstream file(output, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_EQ(bytes.size(), 95u * 12) << arguments;
        // Records are in code order from the space, one byte a row: "A" is record 0x41 - 0x20 =
        // 33, at byte 396.
        const auto record = [&](char ch) { return bytes.substr(std::size_t(ch - 0x20) * 12, 12); };
        // The length is given because the bytes contain zeros; without it the string would end at
        // the first one. The leftmost pixel is bit 7, so "..#.." is 0x20 and "#####" is 0xF8.
        EXPECT_EQ(record('A'), std::string("\x00\x20\x50\x88\x88\xF8\x88\x88\x00\x00\x00\x00", 12));
        EXPECT_EQ(record('g'), std::string("\x00\x00\x00\x78\x88\x88\x78\x08\x88\x70\x00\x00", 12));
        EXPECT_EQ(record(' '), std::string(12, '\0'));
    }
}

// The font holds a single hanzi, so even a correct command line must fail for want of ASCII
// glyphs.
TEST(MkfontAsciiTest, RefusesOptionsOfTheHanziFilesAndSourcesWithoutAscii) {
    testing::TempFolder folder;
    testing::BdfFont font;
    font.glyphs = {{0x554A, 0, -1, std::vector<std::string>(11, "############")}}; // 啊 only
    const auto source = folder.path() / "hanzi.bdf";
    const auto output = folder.path() / "asc12";
    testing::WriteBdf(source, font);
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    // The size may come from --ascii or --size, but one of them must give it, two must agree, and
    // the limits are the same either way.
    const Case cases[] = {
        {"--ascii --source " + Quoted(source) + " -o " + Quoted(output), 64, "needs --size"},
        {"--ascii --source " + Quoted(source) + " --size 12 --traditional -o " + Quoted(output), 64,
         "--ascii takes only"},
        {"--ascii --source " + Quoted(source) + " --from column24 -o " + Quoted(output), 64, "--ascii takes only"},
        {"--ascii 12 --source " + Quoted(source) + " --size 16 -o " + Quoted(output), 64, "two different sizes"},
        {"--ascii 7 --source " + Quoted(source) + " -o " + Quoted(output), 64, "--size must be from 8 to 64"},
        {"--ascii --source " + Quoted(source) + " --size 12 -o " + Quoted(output), 1, "has no ASCII glyphs"},
    };
    for (const Case &c : cases) {
        const CommandRun run = RunMkfont(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
    // No output existed before these runs, so a refused one must not leave even an empty file.
    EXPECT_FALSE(std::filesystem::exists(output));
}

// Damaged and hostile sources: each ends in a message and exit status 1, at once, with the output
// file as it was and nothing beside it.
TEST_F(MkfontCommandTest, HostileSourcesEndInAMessage) {
    std::ofstream(output_) << "older file";
    const auto path = [&](const char *name) { return folder_.path() / name; };

    // 阿 has a BBX line and no BITMAP section: FreeType gives it no buffer.
    std::string text = testing::BdfText(testing::BdfFont{
        .glyphs = {{0x554A, 0, -1, std::vector<std::string>(11, "############")}, {0x963F, 0, -1, {"#"}}}});
    // The one-pixel row of the second glyph is written as 80, while the rows of the first are
    // longer, so the ten characters match only the second glyph. If the text were not found,
    // replace would throw and the test would fail at once.
    text.replace(text.rfind("BITMAP\n80\n"), 10, "");
    std::ofstream(path("no-bitmap.bdf")) << text;
    // A folder and a named pipe have no contents to read as a font. Opening a pipe that has no
    // writer normally blocks, so the command must look at the kind of file first, or it would run
    // into the timeout.
    std::filesystem::create_directory(path("folder"));
    ::mkfifo(path("fifo").c_str(), 0644);
    std::ofstream(path("huge")).close();
    // Sets the length to 64 GiB without writing data. The whole column-wise grid is only 87 x 94 x
    // 72 = 588816 bytes, so the size alone is reason to refuse it.
    std::filesystem::resize_file(path("huge"), 64ull << 30);
    // 65 MiB of zeros in 65 KiB of gzip.
    std::system(("head -c 65M /dev/zero | gzip -1 >" + Quoted(path("bomb.pcf.gz"))).c_str());

    struct Case {
        std::string arguments;
        std::string message;
    };
    const std::string o = " -o " + Quoted(output_);
    // The face number has twenty digits, more than a 64-bit integer can hold, and must come back
    // unchanged in the message instead of wrapping to some other face.
    const Case cases[] = {
        {"--source " + Quoted(source_) + " --size 12 --face 99999999999999999999" + o, "no face 99999999999999999999"},
        {"--from column24 --source " + Quoted(path("folder")) + o, "is a folder, not a column-wise 24x24 file"},
        {"--from column24 --source " + Quoted(path("fifo")) + o, "is not a regular file"},
        {"--from column24 --source " + Quoted(source_) + " --symbols " + Quoted(path("fifo")) + o,
         "is not a regular file"},
        {"--from column24 --source " + Quoted(path("huge")) + o, "more than the whole code grid holds"},
        {"--source " + Quoted(path("fifo")) + " --size 12" + o, "not a file"},
        {"--source " + Quoted(path("folder")) + " --size 12" + o, "not a file"},
        {"--source " + Quoted(path("bomb.pcf.gz")) + " --size 16" + o, "inflates to more than 64 MiB"},
    };
    for (const Case &c : cases) {
        const CommandRun run = RunMkfont(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
    // Has to come before the successful run below, which replaces the older file.
    EXPECT_EQ(std::filesystem::file_size(output_), std::string("older file").size());

    // The glyph without a bitmap is blank; the font is made from the rest.
    const CommandRun built = RunMkfont("--source " + Quoted(path("no-bitmap.bdf")) + " --size 12" + o);
    EXPECT_EQ(built.status, 0) << built.output;
    // The damaged glyph does not count as filled, so the total is the same as for the font with
    // one hanzi.
    EXPECT_NE(built.output.find("filled 1 of 7445"), std::string::npos) << built.output;

    // The folder is listed after both the refused runs and the successful one, so a temporary file
    // left by either would show up as an extra name.
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder_.path()))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted before the
    // comparison.
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{"bomb.pcf.gz", "fifo", "fixture.bdf", "folder", "huge", "hzk12宋",
                                               "no-bitmap.bdf"}));
}

} // namespace
} // namespace tavelin::fontbuilder
