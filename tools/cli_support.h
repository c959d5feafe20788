#pragma once
// What the tavelin-cli commands share: argument parsing, exit statuses, the program's folder.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavelin::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFontProblem = 1;  // the font file is missing or cannot be read
inline constexpr int kExitSkipped = 2;      // some character was skipped
inline constexpr int kExitUsage = 64;       // EX_USAGE
inline constexpr int kExitBadInput = 65;    // EX_DATAERR: an input text or file is malformed, unreadable or not in its encoding
inline constexpr int kExitNoInput = 66;     // EX_NOINPUT: an input file is missing or cannot be read
inline constexpr int kExitCannotRun = 69;   // EX_UNAVAILABLE: a program of the set could not be started
inline constexpr int kExitCannotWrite = 73; // EX_CANTCREAT: the output file could not be written
inline constexpr int kExitIoError = 74;     // EX_IOERR: standard output could not be written

// One option of a command, as --help and the manual page list it.
struct OptionSpec {
    std::string_view name;         // "--font"
    std::string_view argument;     // "N"; empty for an option that takes no value
    std::string_view meaning;      // one line
    std::string_view defaultValue; // empty when the option has none
    std::string_view example;      // e.g. "--font 3"
};

// A command's name, what it does, how it is called, every option and a few examples: the one source
// of its usage line, its --help and its manual page.
struct CommandSpec {
    std::string_view name;     // "export"
    std::string_view summary;  // one line
    std::string_view synopsis; // what follows the name in the usage line, e.g. "[OPTIONS] TEXT"
    std::span<const OptionSpec> options;
    std::span<const std::string_view> examples;
};

// The exit statuses every command shares, with their meaning, for --help and the manual page.
struct ExitStatusSpec {
    int status;
    std::string_view meaning;
};
std::span<const ExitStatusSpec> ExitStatuses();

// "usage: tavelin-cli NAME SYNOPSIS".
std::string UsageLine(const CommandSpec &command);
// The whole --help text of a command: usage, summary, options with meaning, default and example,
// examples and exit statuses.
std::string CommandHelp(const CommandSpec &command);

struct ParsedArgs {
    std::map<std::string, std::string, std::less<>> values; // options that take a value: the last one given
    std::map<std::string, std::vector<std::string>, std::less<>> allValues; // every value, in order
    std::set<std::string, std::less<>> flags;               // options without one
    std::vector<std::string> positional;
    bool help = false;

    std::optional<std::string_view> value(std::string_view name) const;
    // Every value of an option that may be repeated, in the order given.
    std::vector<std::string> all(std::string_view name) const;
    bool flag(std::string_view name) const { return flags.contains(name); }
};

// Parses args against the known options; an unknown option or a missing value is an error,
// reported in error. "--" ends the options; a lone "-" is an argument (standard input).
std::optional<ParsedArgs> ParseArgs(std::span<const std::string> args, std::span<const OptionSpec> options,
                                    std::string &error);

// Parses args against the options of a command: prints its help for --help and reports usage errors.
// Returns nothing when the command is done already, with its exit status in exitStatus.
std::optional<ParsedArgs> ParseCommandArgs(std::span<const std::string> args, const CommandSpec &command,
                                           int &exitStatus);

// A whole decimal number in [low, high], or nothing.
std::optional<int> ParseInt(std::string_view text, int low, int high);

// The folder of the running program, where the font files lie by default.
std::filesystem::path ProgramFolder();

// Prints "tavelin-cli: <message>" and the command's usage line on standard error; returns kExitUsage.
int UsageError(std::string_view message, const CommandSpec &command);
// The same for a message about the command line as a whole, before any command was chosen.
int UsageError(std::string_view message, std::string_view usage);

// Flushes standard output: exitStatus when everything reached it, otherwise kExitIoError after saying
// why on standard error (a full disk, a closed output), so that a lost output never looks like success.
int FinishStandardOutput(int exitStatus);
// The same, then closes standard output, whose close can report a lost write too: the last step of
// every run, whatever the command. Says nothing more when FinishStandardOutput already told the fault.
int CloseStandardOutput(int exitStatus);

} // namespace tavelin::cli
