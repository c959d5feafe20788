// The manual pages and the bash completion the build writes from the command tables, and --version:
// the page lists every option --help lists, groff reads it without a warning, the completion offers
// what the tables hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "cli_run.h"
#include "commands.h"
#include "tavelin_version.h"

namespace tavelin::cli {
namespace {

using testing::ReadWholeFile;
using testing::RunCli;
using testing::RunProgram;
using testing::TempFolder;

// The build passes this folder in. It holds both manual pages and the completion script, which is
// named tavelin-cli like the program.
const std::filesystem::path kManualDir = TAVELIN_MANUAL_DIR;

// The page as a reader sees it, near enough: roff escapes of minus, backslash and fonts removed.
std::string PlainText(std::string roff) {
    // The backslash escape must come last. Replaced first, \efB would turn into \fB and then
    // vanish as a font change, although the page means a backslash and the letters fB.
    roff = std::regex_replace(roff, std::regex(R"(\\f[BIR])"), "");
    roff = std::regex_replace(roff, std::regex(R"(\\-)"), "-");
    return std::regex_replace(roff, std::regex(R"(\\e)"), "\\");
}

// The part of the page about one command: from its subsection heading to the next heading.
std::string CommandSection(const std::string &page, std::string_view name) {
    // The space after the name keeps a command from matching a longer one that begins the same
    // way. A missing heading gives an empty string, which the caller asserts against.
    const std::string head = ".SS \"tavelin-cli " + std::string(name) + " ";
    const auto start = page.find(head);
    if (start == std::string::npos)
        return {};
    // .S begins both .SS and .SH, so the section ends at the next heading of either kind. The last
    // one runs to the end of the page.
    const auto next = page.find("\n.S", start + 1);
    return page.substr(start, next == std::string::npos ? std::string::npos : next - start);
}

// Compares three sources: the options printed by --help, the page, and the command tables. The
// help text leads to names in the page, and the tables lead to the meanings and examples.
TEST(ManualPage, ListsEveryOptionThatHelpLists) {
    const std::string page = PlainText(ReadWholeFile(kManualDir / "tavelin-cli.1"));
    ASSERT_FALSE(page.empty()) << "the build writes " << (kManualDir / "tavelin-cli.1").string();
    // The empty field is the date. The hyphen matches because PlainText has already turned the
    // escaped minus into a plain one.
    EXPECT_NE(page.find(".TH TAVELIN-CLI 1 \"\" \"Tavelin " + std::string(kVersion) + "\""), std::string::npos);
    for (const Command &command : Commands()) {
        SCOPED_TRACE(command.spec.name);
        const std::string section = CommandSection(page, command.spec.name);
        ASSERT_FALSE(section.empty());
        EXPECT_NE(section.find(command.spec.summary), std::string::npos);
        // Every option line of --help ("  --font N", "  -h, --help") has its entry in the section.
        const std::string help = RunCli({std::string(command.spec.name), "--help"}).out;
        // Groups 1 and 3 are the names: "  -h, --help" gives both, "  --font N" only the first. A
        // match uses up the newline at each end, so of two option lines directly after one another
        // the second would be passed over; the count below would then fall short.
        const std::regex optionLine(R"(\n  (-[^ \n,]+)(, (-[^ \n]+))?( [^\n]+)?\n)");
        int options = 0;
        for (auto it = std::sregex_iterator(help.begin(), help.end(), optionLine); it != std::sregex_iterator(); ++it) {
            for (const int group : {1, 3}) {
                const std::string name = (*it)[group];
                if (name.empty())
                    continue;
                ++options;
                // The name may stand anywhere on a .B or .BR line, but a space, quote or line end
                // must follow, so --font is not satisfied by --font-dir.
                const std::regex entry("\n\\.BR? [^\n]*" + std::regex_replace(name, std::regex("-"), "\\-") +
                                       "([ \"\n])");
                EXPECT_TRUE(std::regex_search(section, entry)) << name;
            }
        }
        // The 2 stands for -h and --help, which are not in the table: a command with 5 options
        // must show 7 names. This also keeps the loop from passing when the pattern matches
        // nothing.
        EXPECT_EQ(options, int(command.spec.options.size()) + 2) << "every option and -h, --help seen in --help";
        for (const OptionSpec &option : command.spec.options) {
            EXPECT_NE(section.find(option.meaning), std::string::npos) << option.name;
            EXPECT_NE(section.find("Example: " + std::string(option.example)), std::string::npos) << option.name;
        }
    }
    for (const ExitStatusSpec &exit : ExitStatuses())
        EXPECT_NE(page.find(".B " + std::to_string(exit.status) + "\n" + std::string(exit.meaning)), std::string::npos);
}

TEST(ManualPage, GroffReadsBothPagesWithoutWarnings) {
    // command -v is part of the shell, which system starts anyway, so the check needs no other
    // program.
    if (std::system("command -v groff >/dev/null") != 0)
        GTEST_SKIP() << "groff is not installed (scripts/bootstrap installs groff-base)";
    for (const char *page : {"tavelin-cli.1", "tavelin.1"}) {
        SCOPED_TRACE(page);
        const auto run =
            RunProgram("groff", {"-man", "-Tutf8", "-ww", "-K", "utf-8", "-P-cbou", (kManualDir / page).string()});
        EXPECT_EQ(run.status, 0);
        // groff can warn and still exit with 0, so its messages have to be empty as well.
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out.find("SEE ALSO"), std::string::npos);
        EXPECT_NE(run.out.find("share/tavelin/fonts"), std::string::npos) << "where the fonts are looked for";
        EXPECT_NE(run.out.find("hzk24黑"), std::string::npos) << run.out;
    }
}

TEST(Version, IsTheProjects) {
    const auto run = RunCli({"--version"});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.out, "tavelin-cli " + std::string(kVersion) + "\n");
    // Accepts 1.2 and 1.2.3, but neither a lone 1 nor a suffix such as 1.2-rc.
    EXPECT_TRUE(std::regex_match(std::string(kVersion), std::regex(R"(\d+\.\d+(\.\d+)*)"))) << kVersion;
}

// What bash offers after the words typed so far (the last one is the word being completed).
std::vector<std::string> Complete(const std::vector<std::string> &words) {
    // Does by hand what bash does on Tab: loads the script, sets the words and the index of the
    // current one, calls the function and prints its replies. For tavelin-cli exp the index is 1.
    // The list must not be empty, or size() - 1 would wrap around.
    std::string script = "source " + testing::ShellQuote((kManualDir / "tavelin-cli").string()) + "; COMP_WORDS=(";
    for (const auto &word : words)
        script += testing::ShellQuote(word) + " ";
    script += "); COMP_CWORD=" + std::to_string(words.size() - 1) +
              "; _tavelin_cli; printf '%s\\n' \"${COMPREPLY[@]}\" | sort";
    const auto run = RunProgram("bash", {"-c", script});
    EXPECT_EQ(run.err, "");
    std::vector<std::string> offered;
    std::istringstream lines(run.out);
    // With no replies printf still prints one empty line, which must not count as an offer.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            offered.push_back(line);
    return offered;
}

TEST(BashCompletion, OffersCommandsOptionsAndValues) {
    // These two are options of the program itself and not in Commands(), yet they are offered in
    // the same place.
    std::vector<std::string> commands{"--help", "--version"};
    for (const Command &command : Commands())
        commands.emplace_back(command.spec.name);
    std::ranges::sort(commands);
    EXPECT_EQ(Complete({"tavelin-cli", ""}), commands);
    EXPECT_EQ(Complete({"tavelin-cli", "exp"}), std::vector<std::string>{"export"});

    for (const Command &command : Commands()) {
        SCOPED_TRACE(command.spec.name);
        // --help is added by hand because the tables leave it out. Options with a single dash are
        // not expected, since the typed word already begins with two.
        std::vector<std::string> options{"--help"};
        for (const OptionSpec &option : command.spec.options)
            if (option.name.starts_with("--"))
                options.emplace_back(option.name);
        std::ranges::sort(options);
        EXPECT_EQ(Complete({"tavelin-cli", std::string(command.spec.name), "--"}), options);
    }

    EXPECT_EQ(Complete({"tavelin-cli", "export", "--encoding", ""}), (std::vector<std::string>{"gbk", "utf-8"}));
    EXPECT_EQ(Complete({"tavelin-cli", "export", "--font", ""}), std::vector<std::string>{}) << "a number to type";
    TempFolder scratch;
    std::filesystem::create_directory(scratch.path() / "fonts");
    std::ofstream(scratch.path() / "fontlist.txt") << "x";
    // The folder fonts and the file fontlist.txt both begin with this prefix, so the two calls
    // below differ only in what the option accepts: --font-dir offers the folder alone, -o offers
    // both.
    const std::string prefix = (scratch.path() / "font").string();
    EXPECT_EQ(Complete({"tavelin-cli", "export", "--font-dir", prefix}), std::vector<std::string>{prefix + "s"})
        << "folders only";
    EXPECT_EQ(Complete({"tavelin-cli", "export", "-o", prefix}),
              (std::vector<std::string>{prefix + "list.txt", prefix + "s"}));
    // An unknown command has no table to offer from, so the reply is empty and bash prints no
    // error, which Complete checks.
    EXPECT_EQ(Complete({"tavelin-cli", "no-such-command", "--"}), std::vector<std::string>{});
}

} // namespace
} // namespace tavelin::cli
