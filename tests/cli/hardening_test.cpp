// What every command does with outputs that would overwrite inputs, outputs that cannot all be
// written, a standard output that fails, inputs that are not files, and damaged font files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

#include "cli_run.h"
#include "cli_support.h"
#include "font/ascii_font.h"
#include "font/font_catalogue.h"

namespace tavelin::cli {
namespace {

using testing::CliRun;
using testing::ReadWholeFile;
using testing::RunCli;
using testing::ShellQuote;
using testing::TempFolder;

// Replaces the whole file, byte for byte. The stream does not create folders and a failed open
// goes unnoticed here, so the parent folder must exist.
void Write(const std::filesystem::path &path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// One font folder of full files (zero records but 中) and a work folder for the inputs and outputs.
class Hardening : public ::testing::Test {
protected:
    // Runs before each test, so the commands start from inputs they can read and a failure comes
    // from what the test itself changed.
    void SetUp() override {
        // 32 bytes are 16 rows of two bytes. The pattern is not zero, so 中 has ink where the
        // records around it are blank.
        std::vector<std::uint8_t> zhong(32, 0x5A);
        // The catalogue's file name is UTF-8, which u8path states outright. 0xD6D0 is the GB2312
        // code of 中. The tests below reach this same file as hzk16宋 and as --font 1.
        testing::WriteFontFile(fonts.path() / std::filesystem::u8path(kFontCatalogue[1].fileName), 32,
                               {{0xD6D0, zhong}});
        // One byte a row and 16 rows a character, for as many characters as kAsciiRecordCount
        // says, so the file has its full length.
        Write(fonts.path() / "asc16", std::string(std::size_t(kAsciiRecordCount) * 16, '\x18'));
        Write(at("s.c"), "const char *s = \"中\";\n");
        // Eight bytes make one 8x8 glyph, which is what decode --size 8 is given below.
        Write(at("array.c"), "{0x18, 0x3C, 0x66, 0x66, 0x7E, 0x66, 0x66, 0x00}\n");
        // Has to exist for the path sub/../s.c to resolve: the system looks sub up before it goes
        // back up.
        std::filesystem::create_directory(at("sub"));
    }
    // Only joins the names: nothing is created or checked, so it also serves for files that must
    // be absent.
    std::string at(std::string_view name) const { return (work.path() / name).string(); }
    std::string fontDir() const { return fonts.path().string(); }
    // args with {fonts}, {fonts}/ and {work}/ replaced.
    std::vector<std::string> expand(std::vector<std::string> args) const {
        // The case tables cannot hold the real paths, since the folders are made anew for each
        // test. A placeholder counts only at the start of an argument: {work}/s.c loses its first
        // 7 characters and becomes s.c in the work folder, while -o or 中 passes through unchanged.
        // A bare {work} without the slash is not replaced.
        for (std::string &arg : args) {
            if (arg == "{fonts}")
                arg = fontDir();
            else if (arg.starts_with("{work}/"))
                arg = at(arg.substr(7));
            else if (arg.starts_with("{fonts}/"))
                arg = (fonts.path() / std::filesystem::u8path(arg.substr(8))).string();
        }
        return args;
    }
    // GoogleTest builds a new fixture for each test, so a font file that one test cuts or removes
    // is whole again in the next.
    TempFolder fonts, work;
};

// The cases reach one file twice in different ways: by the same path, by a detour through sub/..,
// by a symbolic link, by two outputs of one name, and by standard output named twice. Each must
// end as a usage error that names both sides.
TEST_F(Hardening, AnOutputNeverReplacesAnInputOrAnotherOutput) {
    struct Case {
        std::vector<std::string> args;
        // Where two outputs clash, s.c is no part of the command and simply must stay untouched.
        // The render case aims at the font file instead, which is compared after the loop.
        std::string_view kept;  // a file of the work folder that must stay as it was
        std::string_view first; // the two options the message names
        std::string_view second;
    } const cases[] = {
        {{"table", "--font-dir", "{fonts}", "--from", "{work}/s.c", "-o", "{work}/s.c"}, "s.c", "-o", "--from"},
        {{"table", "--font-dir", "{fonts}", "--from", "{work}/s.c", "-o", "{work}/sub/../s.c"}, "s.c", "-o", "--from"},
        {{"table", "--font-dir", "{fonts}", "--format", "bin", "-o", "{work}/t.bin", "--index-file", "{work}/t.bin",
          "中"},
         "s.c",
         "-o",
         "--index-file"},
        {{"table", "--font-dir", "{fonts}", "-o", "-", "--header", "-", "中"}, "s.c", "-o", "--header"},
        {{"flash", "--font-dir", "{fonts}", "--font", "1", "-o", "{work}/x.bin", "--header", "{work}/x.bin"},
         "s.c",
         "-o",
         "--header"},
        {{"export", "--font-dir", "{fonts}", "--text-file", "{work}/s.c", "-o", "{work}/s.c"},
         "s.c",
         "-o",
         "--text-file"},
        {{"render", "--font-dir", "{fonts}", "-o", "{fonts}/hzk16宋", "中"}, "s.c", "-o", "font file"},
        {{"mkfont", "--source", "{work}/s.c", "--size", "16", "-o", "{work}/link.c"}, "s.c", "-o", "--source"},
    };
    // The target is relative to the link's own folder, so link.c leads to s.c there. Writing
    // through it would change s.c although the two names differ, so comparing names alone would
    // not catch the last case.
    std::filesystem::create_symlink("s.c", at("link.c"));
    const std::string fontBefore = ReadWholeFile(fonts.path() / "hzk16宋");
    for (const Case &c : cases) {
        const std::string before = ReadWholeFile(at(c.kept));
        const CliRun run = RunCli(expand(c.args));
        const std::string line = c.args[0] + " " + std::string(c.first) + " " + std::string(c.second);
        EXPECT_EQ(run.status, kExitUsage) << line << "\n" << run.err;
        // The space after the option keeps a longer word with the same beginning from passing for
        // it.
        EXPECT_NE(run.err.find(std::string(c.first) + " "), std::string::npos) << line << "\n" << run.err;
        EXPECT_NE(run.err.find(std::string(c.second) + " "), std::string::npos) << line << "\n" << run.err;
        EXPECT_EQ(ReadWholeFile(at(c.kept)), before) << line;
        // Matters most for the case with two dashes: neither the table nor the header may have
        // gone out before the refusal.
        EXPECT_TRUE(run.out.empty()) << line;
    }
    EXPECT_EQ(ReadWholeFile(fonts.path() / "hzk16宋"), fontBefore);
    EXPECT_FALSE(std::filesystem::exists(at("x.bin")));
}

// The target that cannot be written changes place: once the header fails while -o is good, once
// the other way round. Whichever file a command replaced first, one of the two cases would show an
// old file lost. The folder none is never created, which is what makes those targets fail.
TEST_F(Hardening, AFailedRunReplacesNoneOfItsOutputs) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string_view> kept; // files written before the run, which must stay
        int status;
    } const cases[] = {
        // The last file of the set cannot be written.
        {{"flash", "--font-dir", "{fonts}", "--font", "1", "-o", "{work}/img.bin", "--header", "{work}/none/f.h"},
         {"img.bin"},
         kExitCannotWrite},
        {{"table", "--font-dir", "{fonts}", "-o", "{work}/none/font.c", "--header", "{work}/t.h", "中"},
         {"t.h"},
         kExitCannotWrite},
        {{"flash", "--font-dir", "{fonts}", "--font", "1", "-o", "{work}/img.bin", "--header", "{work}/t.h", "--source",
          "{work}/none/f.c"},
         {"img.bin", "t.h"},
         kExitCannotWrite},
        // The run fails before writing.
        {{"render", "--font-dir", "{work}/none", "-o", "{work}/t.h", "中"}, {"t.h"}, kExitFontProblem},
    };
    for (const Case &c : cases) {
        // Written afresh for each case, because the cases share names. Each text holds its file's
        // own name, such as old img.bin, so outputs put in each other's place would show as well.
        for (const std::string_view name : c.kept)
            Write(at(name), "old " + std::string(name));
        const CliRun run = RunCli(expand(c.args));
        EXPECT_EQ(run.status, c.status) << c.args[0] << "\n" << run.err;
        for (const std::string_view name : c.kept)
            EXPECT_EQ(ReadWholeFile(at(name)), "old " + std::string(name)) << c.args[0] << " " << name;
    }
    // SetUp made three of the entries and the loop the other two. The count would also rise if a
    // run created the folder none.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.path()), {}), 5)
        << "only s.c, array.c, sub, img.bin, t.h and nothing temporary";
}

// Linux lets /dev/full be opened, but writes to it fail as on a full disk. Short output may sit in
// a buffer until it is flushed, so a command that checks only its single writes could still report
// success.
TEST_F(Hardening, AFailingStandardOutputIsAFailureOfEveryCommand) {
    const std::vector<std::vector<std::string>> commands = {
        {"table", "--font-dir", "{fonts}", "中"},
        {"table", "--layout"},
        {"export", "--font-dir", "{fonts}", "中"},
        {"export", "--font-dir", "{fonts}", "-o", "-", "中"},
        {"picture", "--font-dir", "{fonts}", "中"},
        {"decode", "--size", "8", "{work}/array.c"},
        {"decode", "--identify", "--font-dir", "{fonts}", "{work}/array.c"},
        {"flash", "--info", "{work}/img.bin"},
        {"render", "--font-dir", "{fonts}", "-o", "-", "中"},
        {"decode", "--help"},
        {"--version"},
        {"--help"},
    };
    // flash --info in the list above needs a real image to read; without it that command would
    // fail for another reason.
    const CliRun made = RunCli(expand({"flash", "--font-dir", "{fonts}", "--font", "1", "-o", "{work}/img.bin"}));
    ASSERT_EQ(made.status, kExitOk) << made.err;
    for (const auto &args : commands) {
        std::string command = ShellQuote(TAVELIN_CLI);
        for (const std::string &arg : expand(args))
            command += " " + ShellQuote(arg);
        const std::string errPath = at("stderr");
        // The shell does the redirections. Input comes from /dev/null so that nothing waits for a
        // terminal, and the messages go to a file because standard output is the thing that fails.
        const int status = std::system((command + " </dev/null >/dev/full 2>" + ShellQuote(errPath)).c_str());
        const std::string err = ReadWholeFile(errPath);
        // system returns a wait status, not the exit code, and WEXITSTATUS means something only
        // after a normal exit.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kExitIoError) << command << "\n" << err;
        EXPECT_NE(err.find("cannot write to standard output"), std::string::npos) << command << "\n" << err;
    }
}

TEST_F(Hardening, InputsThatAreNotFilesOrMissing) {
    // Nobody writes to this fifo, so a command that simply opened it for reading would wait
    // forever and hang the test.
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(at("d"));
    struct Case {
        std::vector<std::string> args;
        std::string_view message;
    } const cases[] = {
        {{"decode", "{work}/d"}, "d is a folder, not a file"},
        {{"flash", "--info", "{work}/d"}, "d is a folder, not a file"},
        {{"export", "--font-dir", "{fonts}", "--text-file", "{work}/d"}, "d is a folder, not a file"},
        {{"decode", "{work}/fifo"}, "fifo is not a regular file"},
        {{"decode", "/dev/zero"}, "is not a regular file"},
        {{"decode", "{work}/absent"}, "cannot read"},
        {{"flash", "--info", "{work}/absent"}, "cannot read"},
        {{"export", "--font-dir", "{fonts}", "--text-file", "{work}/absent"}, "cannot read"},
        {{"table", "--font-dir", "{fonts}", "--from", "{work}/absent"}, "cannot read"},
    };
    for (const Case &c : cases) {
        const CliRun run = RunCli(expand(c.args));
        EXPECT_EQ(run.status, kExitNoInput) << c.args[0] << " " << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Standard input has no end to stop at: the limit does.
    const std::string huge((8u << 20) + 1, '{');
    // 8u << 20 is 8388608 bytes, exactly 8 MiB; the one byte more makes this the shortest input
    // over the limit.
    const CliRun run = RunCli({"decode", "-"}, &huge);
    EXPECT_EQ(run.status, kExitNoInput);
    EXPECT_NE(run.err.find("larger than 8 MiB"), std::string::npos) << run.err;
}

// An empty file and one of 32 * 1000 + 7 = 32007 bytes, which is 1000 whole records and 7 bytes of
// another. All commands must answer with the same status and message.
TEST_F(Hardening, AnEmptyOrCutFontFileIsDamagedInEveryCommand) {
    const std::vector<std::vector<std::string>> commands = {
        {"export", "--font-dir", "{fonts}", "中"},
        {"picture", "--font-dir", "{fonts}", "中"},
        {"table", "--font-dir", "{fonts}", "中"},
        {"flash", "--font-dir", "{fonts}", "--font", "1", "-o", "{work}/img.bin"},
        {"render", "--font-dir", "{fonts}", "-o", "{work}/p.png", "中"},
    };
    const std::filesystem::path font = fonts.path() / "hzk16宋";
    for (const std::uintmax_t size : {std::uintmax_t(0), std::uintmax_t(32 * 1000 + 7)}) {
        // The second size makes the emptied file longer again, and the system fills it with zero
        // bytes. That pass therefore tests the length alone, with no old glyphs left in the file.
        std::filesystem::resize_file(font, size);
        for (const auto &args : commands) {
            const CliRun run = RunCli(expand(args));
            EXPECT_EQ(run.status, kExitFontProblem) << args[0] << " size " << size << "\n" << run.err;
            EXPECT_NE(run.err.find("当前汉字库文件已损坏或无法读取！！！"), std::string::npos) << args[0] << "\n"
                                                                                               << run.err;
        }
    }
    // Looked at after both sizes, so neither pass may have left an output behind.
    EXPECT_FALSE(std::filesystem::exists(at("img.bin")));
    EXPECT_FALSE(std::filesystem::exists(at("p.png")));
}

TEST_F(Hardening, AFifoAsAsciiCompanionIsRefusedNotWaitedOn) {
    // mkfifo fails on a name that is taken, so the regular file goes first. The A in the text
    // makes the command need asc16 besides the Chinese font.
    std::filesystem::remove(fonts.path() / "asc16");
    ASSERT_EQ(::mkfifo((fonts.path() / "asc16").c_str(), 0600), 0);
    const CliRun run = RunCli(expand({"table", "--font-dir", "{fonts}", "A中"}));
    EXPECT_EQ(run.status, kExitFontProblem) << run.err;
    EXPECT_NE(run.err.find("当前汉字库文件已损坏或无法读取！！！"), std::string::npos) << run.err;
}

TEST_F(Hardening, OutputToALoopOfLinksIsRefused) {
    // Each link names the other, so following either never reaches a file. A link may be created
    // before its target exists.
    std::filesystem::create_symlink("loop-b", at("loop-a"));
    std::filesystem::create_symlink("loop-a", at("loop-b"));
    const CliRun run = RunCli(expand({"export", "--font-dir", "{fonts}", "-o", "{work}/loop-a", "中"}));
    EXPECT_EQ(run.status, kExitCannotWrite) << run.err;
    // is_symlink looks at the link itself. A check that follows it would fail on the loop, and a
    // regular file put in its place would give false.
    EXPECT_TRUE(std::filesystem::is_symlink(at("loop-a")));
}

TEST_F(Hardening, ExportToDashIsStandardOutput) {
    const CliRun dash = RunCli(expand({"export", "--font-dir", "{fonts}", "--encoding", "utf-8", "-o", "-", "中"}));
    const CliRun plain = RunCli(expand({"export", "--font-dir", "{fonts}", "--encoding", "utf-8", "中"}));
    EXPECT_EQ(dash.status, kExitOk) << dash.err;
    EXPECT_FALSE(dash.out.empty());
    EXPECT_EQ(dash.out, plain.out);
    // A relative name, so it is looked for in the test's current folder, where an output file
    // really called - would land.
    EXPECT_FALSE(std::filesystem::exists("-"));
}

} // namespace
} // namespace tavelin::cli
