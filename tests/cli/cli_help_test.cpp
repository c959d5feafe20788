// What tavelin-cli --help and COMMAND --help tell a user: every command, and for each command every
// option with its meaning, its default and an example, from the same tables the parser reads.
#include <gtest/gtest.h>

#include "cli_run.h"
#include "commands.h"

namespace tavelin::cli {
namespace {

using testing::RunCli;

// Walks the command table itself, so a command added there is checked without a change here.
TEST(CliHelp, OverviewNamesEveryCommand) {
    const auto overview = RunCli({"--help"});
    EXPECT_EQ(overview.status, kExitOk);
    for (const Command &command : Commands()) {
        // The newline right after the name keeps a longer name with the same beginning from
        // passing for it.
        EXPECT_NE(overview.out.find("  " + std::string(command.spec.name) + "\n"), std::string::npos)
            << command.spec.name;
        EXPECT_NE(overview.out.find(command.spec.summary), std::string::npos) << command.spec.name;
    }
}

TEST(CliHelp, CommandHelpExplainsEveryOption) {
    for (const Command &command : Commands()) {
        SCOPED_TRACE(command.spec.name);
        const auto help = RunCli({std::string(command.spec.name), "--help"});
        EXPECT_EQ(help.status, kExitOk);
        EXPECT_EQ(help.out.rfind(UsageLine(command.spec) + "\n", 0), 0u);
        // With an empty option list the loop below would check nothing and still pass.
        ASSERT_FALSE(command.spec.options.empty());
        for (const OptionSpec &option : command.spec.options) {
            SCOPED_TRACE(option.name);
            // An empty text is found in every string, so the searches below prove something only
            // once meaning and example are known to be filled in.
            EXPECT_FALSE(option.meaning.empty());
            EXPECT_FALSE(option.example.empty());
            // The heading has to fill a whole line. For "--font" the text after the name is a
            // space or a newline, so the line of "--font-dir" cannot match.
            const std::string head = "\n  " + std::string(option.name) +
                                     (option.argument.empty() ? "" : " " + std::string(option.argument)) + "\n";
            const auto at = help.out.find(head);
            // Must stop here: substr throws when it is given npos as its start.
            ASSERT_NE(at, std::string::npos);
            // Cuts out this option's entry, up to the next line that starts an option, so a
            // neighbour's text cannot satisfy the checks. For the last option find gives npos and
            // substr runs to the end of the help.
            const std::string entry = help.out.substr(at, help.out.find("\n  -", at + 1) - at);
            EXPECT_NE(entry.find(option.meaning), std::string::npos);
            if (!option.defaultValue.empty()) {
                EXPECT_NE(entry.find("(default: " + std::string(option.defaultValue) + ")"), std::string::npos);
            }
            EXPECT_NE(entry.find("e.g. " + std::string(option.example)), std::string::npos);
        }
        for (const std::string_view example : command.spec.examples)
            EXPECT_NE(help.out.find(example), std::string::npos);
        EXPECT_NE(help.out.find("Exit status:"), std::string::npos);
    }
}

TEST(CliHelp, UsageErrorPointsToTheCommandsHelp) {
    // The option is unknown, so the text after it never gets exported; what counts is that the
    // error names the option, the usage line and the help to ask for.
    const auto wrong = RunCli({"export", "--no-such-option", "中"});
    EXPECT_EQ(wrong.status, kExitUsage);
    EXPECT_NE(wrong.err.find("unknown option --no-such-option"), std::string::npos);
    EXPECT_NE(wrong.err.find(UsageLine(kExportCommand)), std::string::npos);
    EXPECT_NE(wrong.err.find("tavelin-cli export --help"), std::string::npos);
}

} // namespace
} // namespace tavelin::cli
