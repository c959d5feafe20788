// tavelin-cli end to end: the program run as a script would run it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "cli_run.h"
#include "glyph_texts/export_file.h"
#include "glyph_texts/text_picture.h"
#include "text/code_page_936.h"

namespace tavelin {
namespace {

using namespace std::string_literals;

using testing::TempFolder;

using testing::CliRun;
using testing::ReadWholeFile;

class Cli : public ::testing::Test {
protected:
    // The bytes of 啊 run 0x00, 0x11 up to 0xEE and start again; those of 中 fall from 0xFF to 0xA2
    // in steps of 3. Neighbouring bytes differ, so bytes put out in the wrong order change the
    // export. Fonts other than 1 and 3 get no file, which the test of a missing font relies on.
    void SetUp() override {
        // 啊 and 中 in the 16x16 font, 啊 in the 24x24 Song font.
        std::vector<std::uint8_t> a(32), zhong(32), big(72, 0);
        for (int k = 0; k < 32; ++k)
            a[std::size_t(k)] = std::uint8_t(0x11 * (k % 15)), zhong[std::size_t(k)] = std::uint8_t(0xFF - 3 * k);
        // 0xA0 is 1010 0000 in binary: dots 1 and 3 of the first line are ink, and the rest of the
        // 24x24 glyph (72 bytes) is blank.
        big[0] = 0xA0;
        testing::WriteFontFile(SelectFont(1, fonts.path()).fontPath, 32, {{0xB0A1, a}, {0xD6D0, zhong}});
        testing::WriteFontFile(SelectFont(3, fonts.path()).fontPath, 72, {{0xB0A1, big}});
    }

    // Every run is bounded, so that a command that waits on a FIFO fails instead of hanging.
    CliRun run(const std::vector<std::string> &args) { return runRedirected(args, ""); }
    // redirection: shell text after the command, such as ">/dev/full".
    CliRun runRedirected(const std::vector<std::string> &args, const std::string &redirection) {
        // timeout ends the run after 60 seconds. The inner sh gets the program as $0 and the
        // arguments as "$@", so they need no second quoting, while the redirection is part of the
        // script and takes effect. exec puts the program in the shell's place, so its own exit
        // status is what timeout passes on.
        std::vector<std::string> shellArgs = {"60", "sh", "-c", "exec \"$0\" \"$@\" " + redirection, TAVELIN_CLI};
        shellArgs.insert(shellArgs.end(), args.begin(), args.end());
        return testing::RunProgram("timeout", shellArgs);
    }

    // The rows that Find on text gives in the window, through the engine directly.
    std::vector<GlyphRow> rowsOf(int fontIndex, const std::u32string &text) {
        // Characters that are not found are left out, so there may be fewer rows than characters.
        // Repeated characters give repeated rows, in the order of the text.
        std::vector<GlyphRow> rows;
        for (char32_t ch : text) {
            GlyphRow row;
            if (FindGlyph(SelectFont(fontIndex, fonts.path()), Scheme{}, ch, row) == LookupResult::GlyphFound)
                rows.push_back(row);
        }
        return rows;
    }

    TempFolder fonts, work;
};

TEST_F(Cli, ExportGivesTheWindowsFileByteForByte) {
    const auto rows = rowsOf(1, U"中啊中");
    // No --encoding is given, so this also fixes GBK as the default. Position 2 has to mean
    // ColumnMsbTop.
    const CliRun gbk = run({"export", "--font-dir", fonts.path().string(), "--arrangement", "2", "中啊中"});
    EXPECT_EQ(gbk.status, 0) << gbk.err;
    EXPECT_EQ(gbk.out, *Utf8ToGbk(ExportAllText(rows, Arrangement::ColumnMsbTop)));

    // --current exports a single glyph, the last one found. For "中啊" that is 啊, which is rows[1]
    // of the longer text above.
    const CliRun current = run({"export", "--font-dir", fonts.path().string(), "--current", "--encoding", "utf-8",
                                "--arrangement", "4", "中啊"});
    EXPECT_EQ(current.out, ExportCurrentText(rows[1], Arrangement::HalfColumnMsbTop)) << "the last row found";

    // With -o the export goes to the file and standard output stays empty.
    const auto file = work.path() / "glyphs.TXT";
    const CliRun written =
        run({"export", "--font-dir", fonts.path().string(), "--font", "3", "-o", file.string(), "啊"});
    EXPECT_EQ(written.status, 0);
    EXPECT_TRUE(written.out.empty());
    EXPECT_EQ(ReadWholeFile(file), *Utf8ToGbk(ExportAllText(rowsOf(3, U"啊"), Arrangement::Row)));
}

// Every font, arrangement, encoding, scope and a few schemes: the streamed export against the window's
// whole-text path, and all of it against the file it gave when the two were first compared.
TEST_F(Cli, ExportTableIsTheWindowsAndTheExpectedFile) {
    // A folder of its own, because this test needs a file for each of the six fonts and the
    // fixture writes two.
    TempFolder allFonts;
    for (int fontIndex = 0; fontIndex < 6; ++fontIndex) {
        const FontSelection font = SelectFont(fontIndex, allFonts.path());
        // The start value depends on font and character, for example 3 and 0xA2 for font 2, to
        // tell a glyph of one font from that of another.
        testing::WriteFontFile(font.fontPath, font.recordSize(),
                               {{0xB0A1, testing::CountingRecord(font.recordSize(), std::uint8_t(1 + fontIndex))},
                                {0xD6D0, testing::CountingRecord(font.recordSize(), std::uint8_t(0x90 + 9 * fontIndex))}});
    }
    // Two of the five characters are there to be skipped: "a" is no Chinese character and 啰 has no
    // record. That leaves three rows, with 中 twice.
    const std::string text = "a啊中啰中";
    std::string table;
    for (int fontIndex = 0; fontIndex < 6; ++fontIndex) {
        // Font 0 runs with three schemes and the others with one, so eight pairs of font and
        // scheme. Times five arrangements, two encodings and two scopes that makes 160 runs of the
        // program.
        const std::vector<Scheme> schemes =
            fontIndex == 0 ? std::vector<Scheme>{{2, 2}, {0, 0}, {4, 1}} : std::vector<Scheme>{{2, 2}};
        for (const Scheme scheme : schemes) {
            std::vector<GlyphRow> rows;
            // The s suffix makes this a string object. A plain literal is an array, and the loop
            // would also visit its closing null character.
            for (const char32_t ch : U"a啊中啰中"s) {
                GlyphRow row;
                if (FindGlyph(SelectFont(fontIndex, allFonts.path()), scheme, ch, row) == LookupResult::GlyphFound)
                    rows.push_back(row);
            }
            // Stops before rows.back() below could be called on an empty list.
            ASSERT_EQ(rows.size(), 3u);
            for (int position = 0; position < 5; ++position) {
                for (const bool utf8 : {false, true}) {
                    for (const bool current : {false, true}) {
                        std::vector<std::string> args{"export", "--font-dir", allFonts.path().string(), "--font",
                                                      std::to_string(fontIndex), "--arrangement", std::to_string(position),
                                                      "--scheme", std::to_string(scheme.x) + "," + std::to_string(scheme.y)};
                        if (utf8)
                            args.insert(args.end(), {"--encoding", "utf-8"});
                        if (current)
                            args.push_back("--current");
                        args.push_back(text);
                        const CliRun result = run(args);
                        // Picks font, arrangement and scheme out of args by position, so the order
                        // of the list above must stay as it is. A label reads like "0 2 4,1 utf-8
                        // all".
                        const std::string label = args[4] + " " + args[6] + " " + args[8] + (utf8 ? " utf-8" : " gbk") +
                                                  (current ? " current" : " all");
                        // Status 2 although three glyphs were exported: skipped characters alone
                        // are enough for it.
                        EXPECT_EQ(result.status, 2) << label;
                        // The messages are UTF-8 in both cases; --encoding changes the export and
                        // not what goes to standard error.
                        EXPECT_EQ(result.err, "您输入的字符不是汉字！！！ a\n当前汉字库中没有这个字符！！！ 啰\n") << label;
                        const Arrangement a = ArrangementAt(position);
                        const std::string whole = current ? ExportCurrentText(rows.back(), a) : ExportAllText(rows, a);
                        EXPECT_EQ(result.out, utf8 ? whole : *Utf8ToGbk(whole)) << label;
                        // The table mixes GBK and UTF-8 bytes, so its file is handled as binary.
                        // The order of the loops is part of the expected file: changing it or a
                        // label means writing that file anew.
                        table += "== " + label + "\n" + result.out + "\n";
                    }
                }
            }
        }
    }
    const std::filesystem::path expected = std::filesystem::path(TAVELIN_TEST_DATA) / "export_table.expected";
    // With this variable set, the table of this run replaces the expected file before it is read
    // below. The comparison with the file then shows no change in the export; the checks inside
    // the loops still do.
    if (std::getenv("TAVELIN_WRITE_EXPECTED"))
        std::ofstream(expected, std::ios::binary) << table;
    // Compares inside EXPECT_TRUE so that a failure prints the message and not the whole table,
    // part of which is not UTF-8.
    EXPECT_TRUE(ReadWholeFile(expected) == table) << "the streamed export differs from " << expected;
}

TEST_F(Cli, TextFromAFileOrStandardInputIsTheArgumentsText) {
    const auto byArgument = work.path() / "argument.TXT";
    const std::vector<std::string> common{"export", "--font-dir", fonts.path().string(), "--arrangement", "1"};
    // Copies the common arguments and appends to the copy, so each run starts from the same list.
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = common;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // The "a" in the text makes the expected status 2 and puts a message on standard error, so the
    // runs below have that to match as well, not just the export.
    const CliRun reference = run(with({"-o", byArgument.string(), "中a啊中"}));
    ASSERT_EQ(reference.status, 2);

    // Line ends split the strings of a file but are no characters of the text.
    const std::string fileText = "中a\r\n啊\n中\n";
    const auto textFile = work.path() / "strings.txt";
    std::ofstream(textFile, std::ios::binary) << fileText;
    const auto byFile = work.path() / "file.TXT", byStdin = work.path() / "stdin.TXT",
               byDash = work.path() / "dash.TXT";
    // The programs run while this list is built, each with its own output file, so no run can pass
    // on another's result. "-" means standard input both after --text-file and in place of the
    // text. Those two call RunCli directly, because the fixture's run has no way to pass standard
    // input.
    const std::vector<std::pair<CliRun, std::filesystem::path>> runs{
        {run(with({"-o", byFile.string(), "--text-file", textFile.string()})), byFile},
        {testing::RunCli(with({"-o", byStdin.string(), "--text-file", "-"}), &fileText), byStdin},
        {testing::RunCli(with({"-o", byDash.string(), "-"}), &fileText), byDash},
    };
    for (const auto &[result, output] : runs) {
        EXPECT_EQ(result.status, reference.status) << output;
        EXPECT_EQ(result.err, reference.err) << output;
        EXPECT_EQ(ReadWholeFile(output), ReadWholeFile(byArgument)) << output;
    }

    const CliRun missing = run(with({"--text-file", (work.path() / "none.txt").string()}));
    // The statuses in these tests are written as numbers, so changing the value of a status that
    // scripts rely on fails here.
    EXPECT_EQ(missing.status, 66);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
    EXPECT_EQ(run(with({"--text-file", textFile.string(), "中"})).status, 64) << "a text and a text file";
}

TEST_F(Cli, SkippedCharactersAreToldAndCounted) {
    // One character found and three skipped: the glyph is still exported, and each skipped one
    // gets its own line in the order of the text. 😀 needs four bytes in UTF-8 and has to come back
    // whole in its message.
    const CliRun mixed = run({"export", "--font-dir", fonts.path().string(), "--encoding", "utf-8", "a啊啰😀"});
    EXPECT_EQ(mixed.status, 2);
    EXPECT_EQ(mixed.out, ExportAllText(rowsOf(1, U"啊"), Arrangement::Row));
    EXPECT_EQ(mixed.err,
              "您输入的字符不是汉字！！！ a\n当前汉字库中没有这个字符！！！ 啰\n您输入的字符不是汉字！！！ 😀\n");

    // Font 5 has no file in this fixture. The "a" would be worth status 2 by itself, so this shows
    // that the font's status 1 wins. Only the start of the message is compared.
    const CliRun missing = run({"export", "--font-dir", fonts.path().string(), "--font", "5", "啊a"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.out.empty());
    EXPECT_EQ(missing.err.find("当前路径汉字库不存在！！！ 啊"), 0u) << missing.err;

    // None of the three letters is found, so -o must not leave an empty file.
    const auto file = work.path() / "none.txt";
    EXPECT_EQ(run({"export", "--font-dir", fonts.path().string(), "-o", file.string(), "abc"}).status, 2);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing found, nothing written";
}

TEST_F(Cli, UsageErrorsAndHelp) {
    // Each entry breaks one rule. Fonts go from 0 to 5, so 6 is the first one refused;
    // arrangements go from 0 to 4, so 5 is. "picture" takes a single character, and so does
    // --display-char. No entry names a font folder, so the fixture's fonts play no part.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"frobnicate"},
        {"export"},
        {"export", "a", "b"},
        {"export", "--font", "6", "啊"},
        {"export", "--arrangement", "5", "啊"},
        {"export", "--scheme", "5,1", "啊"},
        {"export", "--scheme", "2", "啊"},
        {"export", "--encoding", "latin1", "啊"},
        {"export", "--colour", "啊"},
        {"export", "-o"},
        {"picture", "啊啊"},
        {"picture", "--display-char", "■■", "啊"},
        {"picture", "--display-char", "\xE2\x96", "啊"}, // ■ cut short: not UTF-8
        {"picture", "--display-char", "\xFF", "啊"},
        {"export", "-o", (work.path() / "e").string(), ""},
    };
    for (const auto &args : bad) {
        const CliRun result = run(args);
        // back() must not be called on an empty list, and the first entry is one.
        EXPECT_EQ(result.status, 64) << (args.empty() ? "" : args.back());
        EXPECT_NE(result.err.find("usage: tavelin-cli"), std::string::npos);
    }
    // Help that was asked for is a result: status 0 and on standard output, where the usage of a
    // failed call goes to standard error.
    const CliRun help = run({"export", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: tavelin-cli export", 0), 0u);
}

TEST_F(Cli, OutputFileIsCompleteOrUntouched) {
    const auto file = work.path() / "keep.txt";
    std::ofstream(file) << "old content";
    // The folder "no" does not exist, so there is nowhere to create the file.
    const CliRun failed =
        run({"export", "--font-dir", fonts.path().string(), "-o", (work.path() / "no" / "x").string(), "啊"});
    EXPECT_EQ(failed.status, 73);
    EXPECT_NE(failed.err.find("cannot write"), std::string::npos);
    const CliRun replaced =
        run({"export", "--font-dir", fonts.path().string(), "--current", "-o", file.string(), "啊"});
    EXPECT_EQ(replaced.status, 0);
    // Equality of the whole file shows that nothing of "old content" is left before or after the
    // export.
    EXPECT_EQ(ReadWholeFile(file), *Utf8ToGbk(ExportCurrentText(rowsOf(1, U"啊")[0], Arrangement::Row)));
}

TEST_F(Cli, PictureIsTheWindowsText) {
    const GlyphRow row = rowsOf(1, U"啊")[0];
    // Without options the picture has to match default settings, so the defaults of the command
    // and of PictureSettings must change together.
    EXPECT_EQ(run({"picture", "--font-dir", fonts.path().string(), "啊"}).out, TextPictureOfRow(row, {}));

    PictureSettings settings;
    settings.displayChar = "◆";
    settings.backgroundOn = false;
    const CliRun custom =
        run({"picture", "--font-dir", fonts.path().string(), "--display-char", "◆", "--no-background", "啊"});
    EXPECT_EQ(custom.status, 0);
    EXPECT_EQ(custom.out, TextPictureOfRow(row, settings));

    const CliRun big = run({"picture", "--font-dir", fonts.path().string(), "--font", "3", "啊"});
    // The first byte gives ■□■ and five □; the two zero bytes after it fill the line up to 24
    // dots. Lines end in CR LF.
    EXPECT_EQ(big.out.rfind("■□■□□□□□□□□□□□□□□□□□□□□□\r\n", 0), 0u) << "0xA0 leads the first of 24 lines";

    EXPECT_EQ(run({"picture", "--font-dir", fonts.path().string(), "A"}).status, 2);
}

// Every target -o can name: what becomes of it, the exit status and the message.
TEST_F(Cli, ExportTargetsOfEveryKind) {
    const std::string expected = *Utf8ToGbk(ExportAllText(rowsOf(1, U"啊"), Arrangement::Row));
    // Runs the same export each time, so what differs between the cases below is the target alone.
    const auto exportTo = [&](const std::filesystem::path &target) {
        return run({"export", "--font-dir", fonts.path().string(), "-o", target.string(), "啊"});
    };
    // A folder for the targets alone, so that the listing at the end shows anything left over.
    const auto out = work.path() / "out";
    std::filesystem::create_directory(out);

    // A link to a file: the link stays, the file it points to gets the export.
    std::ofstream(out / "real.txt") << "old";
    // The link's target is a relative name, which counts from the folder of the link and not from
    // where the program runs.
    std::filesystem::create_symlink("real.txt", out / "link.txt");
    EXPECT_EQ(exportTo(out / "link.txt").status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(out / "link.txt"));
    EXPECT_EQ(ReadWholeFile(out / "real.txt"), expected);

    // A device node is written to, not replaced (as root the old writer renamed a file over it).
    if (::mknod((out / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        // Creating a device node takes privileges, so without them this part is passed over.
        // Device 1,3 is the null device on Linux.
        EXPECT_EQ(exportTo(out / "null").status, 0);
        struct stat info {};
        ::lstat((out / "null").c_str(), &info);
        // lstat looks at the name itself, so a regular file put in the node's place would show
        // here.
        EXPECT_TRUE(S_ISCHR(info.st_mode));
    }

    // A name of 250 bytes, legal, longer than room for the old ".NAME.XXXXXX".
    const std::string longName(250, 'n');
    EXPECT_EQ(exportTo(out / longName).status, 0);
    EXPECT_EQ(ReadWholeFile(out / longName), expected);

    // A folder stays a folder.
    std::filesystem::create_directory(out / "folder");
    const CliRun folder = exportTo(out / "folder");
    EXPECT_EQ(folder.status, 73);
    EXPECT_NE(folder.err.find("cannot write " + (out / "folder").string() + ": Is a directory"), std::string::npos)
        << folder.err;
    // The export must not end up inside the folder under some other name either.
    EXPECT_TRUE(std::filesystem::is_empty(out / "folder"));

    // A full device takes nothing: not a success.
    const CliRun full = exportTo("/dev/full");
    EXPECT_EQ(full.status, 73);
    EXPECT_NE(full.err.find("cannot write /dev/full: No space left on device"), std::string::npos) << full.err;

    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(out))
        names.push_back(entry.path().filename().string());
    // The order in which a folder is listed is not specified, so both lists are sorted before they
    // are compared.
    std::ranges::sort(names);
    std::vector<std::string> expectedNames = {"folder", "link.txt", "real.txt", longName};
    if (std::filesystem::exists(out / "null"))
        expectedNames.push_back("null");
    std::ranges::sort(expectedNames);
    EXPECT_EQ(names, expectedNames) << "no temporary file left behind";
}

// Output that cannot reach standard output is a failure, never a silent success.
TEST_F(Cli, LostStandardOutputIsExitStatus74) {
    const std::string dir = fonts.path().string();
    struct Case {
        std::vector<std::string> args;
        const char *redirection;
        const char *message;
    };
    // ">&-" starts the program with standard output closed, so a write fails with a bad
    // descriptor; /dev/full accepts the open and fails the write. Both commands are tried, and
    // standard error still reaches the test in each case.
    const Case cases[] = {
        {{"export", "--font-dir", dir, "啊"}, ">/dev/full", "cannot write to standard output: No space left on device"},
        {{"picture", "--font-dir", dir, "啊"}, ">/dev/full", "cannot write to standard output: No space left on device"},
        {{"picture", "--font-dir", dir, "啊"}, ">&-", "cannot write to standard output: Bad file descriptor"},
        {{"export", "--font-dir", dir, "啊"}, ">&-", "cannot write to standard output: Bad file descriptor"},
    };
    for (const Case &c : cases) {
        // The redirection belongs to the inner shell, so it replaces the pipe the test reads from.
        // What went wrong can be seen only in the status and on standard error.
        const CliRun result = runRedirected(c.args, c.redirection);
        EXPECT_EQ(result.status, 74) << c.args.front() << c.redirection;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

// A font file that is no font file is told at once, without waiting on it or reading it whole.
TEST_F(Cli, FontFilesThatAreNotFilesAreRefusedAtOnce) {
    const auto font = SelectFont(1, fonts.path()).fontPath;
    // The message ends with the path of the font file, so it tells which file is at fault.
    const std::string unreadable = "当前汉字库文件已损坏或无法读取！！！ 啊 (" + font.string() + ")";
    // Opening a FIFO to read waits for a writer, and there is none here: a command that did so
    // would be stopped after 60 seconds and not give status 1. The sparse file claims 64 x 2^30
    // bytes but takes up almost no disk space, so its size has to be noticed before it is read.
    const std::vector<std::pair<std::string, std::function<void()>>> conditions = {
        {"folder", [&] { std::filesystem::create_directory(font); }},
        {"FIFO", [&] { ::mkfifo(font.c_str(), 0644); }},
        {"64 GiB sparse file", [&] { std::ofstream(font).close(), std::filesystem::resize_file(font, 64ull << 30); }},
    };
    for (const auto &[name, make] : conditions) {
        // Clears what the round before left, be it file, folder or FIFO; in the first round that
        // is the fixture's good font. mkfifo and create_directory need the name to be free.
        std::filesystem::remove_all(font);
        make();
        for (const char *command : {"export", "picture"}) {
            const CliRun result = run({command, "--font-dir", fonts.path().string(), "啊"});
            EXPECT_EQ(result.status, 1) << name << ' ' << command;
            EXPECT_NE(result.err.find(unreadable), std::string::npos) << name << ' ' << result.err;
        }
        // GBK outside GB2312: no record in any font, whatever the file, as the window says.
        const CliRun gbk = run({"picture", "--font-dir", fonts.path().string(), "丂"});
        // Status 2, not 1, while the unusable font file is still in place: the character itself
        // decides here.
        EXPECT_EQ(gbk.status, 2) << name;
        EXPECT_NE(gbk.err.find("当前汉字库中没有这个字符！！！ 丂"), std::string::npos) << gbk.err;
    }
}

} // namespace
} // namespace tavelin
