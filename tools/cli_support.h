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
inline constexpr int kExitFontProblem = 1;    // the font file is missing or cannot be read
inline constexpr int kExitSkipped = 2;        // some character was skipped
inline constexpr int kExitUsage = 64;         // EX_USAGE
inline constexpr int kExitCannotWrite = 73;   // EX_CANTCREAT: the output file could not be written
inline constexpr int kExitIoError = 74;       // EX_IOERR: standard output could not be written

struct ParsedArgs {
    std::map<std::string, std::string, std::less<>> values; // options that take a value
    std::set<std::string, std::less<>> flags;               // options without one
    std::vector<std::string> positional;
    bool help = false;

    std::optional<std::string_view> value(std::string_view name) const;
    bool flag(std::string_view name) const { return flags.contains(name); }
};

// Parses args against the known option names; an unknown option or a missing value is an error,
// reported in error. "--" ends the options.
std::optional<ParsedArgs> ParseArgs(std::span<const std::string> args, std::span<const std::string_view> valueOptions,
                                    std::span<const std::string_view> flagOptions, std::string &error);

// ParseArgs for a command with the given usage line: prints the usage for --help and reports usage
// errors. Returns nothing when the command is done already, with its exit status in exitStatus.
std::optional<ParsedArgs> ParseCommandArgs(std::span<const std::string> args,
                                           std::span<const std::string_view> valueOptions,
                                           std::span<const std::string_view> flagOptions, std::string_view usage,
                                           int &exitStatus);

// A whole decimal number in [low, high], or nothing.
std::optional<int> ParseInt(std::string_view text, int low, int high);

// The folder of the running program, where the font files lie by default.
std::filesystem::path ProgramFolder();

// Prints "tavelin-cli: <message>" and the usage line on standard error; returns kExitUsage.
int UsageError(std::string_view message, std::string_view usage);

// Flushes standard output: exitStatus when everything reached it, otherwise kExitIoError after saying
// why on standard error (a full disk, a closed output), so that a lost output never looks like success.
int FinishStandardOutput(int exitStatus);

} // namespace tavelin::cli
