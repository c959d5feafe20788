/*
 * Turns command lines into options and positional arguments, prints help and usage errors, and
 * makes a lost write to standard output change the exit status. ParseCommandArgs wraps ParseArgs
 * for the commands: it hands back the parsed arguments, or prints the error or the help and gives
 * the status to exit with. Help and usage lines are built from the same CommandSpec that drives
 * the parsing. FinishStandardOutput and CloseStandardOutput share one flag, so a failure of
 * standard output is told once; closing must come last, as nothing can be written after it.
 */
#include "cli_support.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <unistd.h>
#include <utility>

namespace tavelin::cli {

// The view points into this object's map, so it must not outlive the ParsedArgs. An option given
// as --name= yields an empty view, not nothing.
std::optional<std::string_view> ParsedArgs::value(std::string_view name) const {
    const auto found = values.find(name);
    if (found == values.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> ParsedArgs::all(std::string_view name) const {
    const auto found = allValues.find(name);
    return found == allValues.end() ? std::vector<std::string>{} : found->second;
}

namespace {

const OptionSpec *FindOption(std::span<const OptionSpec> options, std::string_view name) {
    const auto found = std::ranges::find(options, name, &OptionSpec::name);
    return found == options.end() ? nullptr : &*found;
}

constexpr ExitStatusSpec kExitStatuses[] = {
    {kExitOk, "success"},
    {kExitFontProblem, "a font file is missing or cannot be read"},
    {kExitSkipped, "some character was skipped (each is named on standard error)"},
    {kExitUsage, "the command line is wrong"},
    {kExitBadInput,
     "an input text or file is malformed (the message names where), cannot be read or is not in the input encoding"},
    {kExitNoInput, "an input file is missing, not a regular file, larger than its limit or cannot be read"},
    {kExitCannotRun, "tavelin-mkfont, beside tavelin-cli, could not be started"},
    {kExitCannotWrite, "the output file could not be written"},
    {kExitIoError, "standard output could not be written (a full disk, a closed output)"},
};

} // namespace

std::span<const ExitStatusSpec> ExitStatuses() {
    return kExitStatuses;
}

std::string UsageLine(const CommandSpec &command) {
    std::string line = "usage: tavelin-cli ";
    line += command.name;
    if (!command.synopsis.empty()) {
        line += ' ';
        line += command.synopsis;
    }
    return line;
}

std::string CommandHelp(const CommandSpec &command) {
    std::ostringstream out;
    out << UsageLine(command) << "\n\n" << command.summary << '\n';
    if (!command.options.empty()) {
        out << "\nOptions:\n";
        for (const OptionSpec &option : command.options) {
            out << "  " << option.name;
            if (!option.argument.empty())
                out << ' ' << option.argument;
            out << "\n      " << option.meaning;
            if (!option.defaultValue.empty())
                out << " (default: " << option.defaultValue << ')';
            if (!option.example.empty())
                out << "\n      e.g. " << option.example;
            out << '\n';
        }
        out << "  -h, --help\n      show this help\n";
    }
    if (!command.examples.empty()) {
        out << "\nExamples:\n";
        for (const std::string_view example : command.examples)
            out << "  " << example << '\n';
    }
    out << "\nExit status:\n";
    for (const ExitStatusSpec &exit : kExitStatuses)
        out << "  " << std::setw(2) << exit.status << "  " << exit.meaning << '\n';
    return out.str();
}

std::optional<ParsedArgs> ParseArgs(std::span<const std::string> args, std::span<const OptionSpec> options,
                                    std::string &error) {
    ParsedArgs parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // A lone "-" and an empty string are too short to be options. A negative number such as -5
        // is taken for one unless "--" came before it.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a wrong option beside --help is still a usage error.
            parsed.help = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Splits at the first "=": --box=128x16 gives --box and 128x16, and a later "=" stays in
        // the value. Single-dash arguments are not split.
        if (const auto equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
            name = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
        }
        const OptionSpec *option = FindOption(options, name);
        if (option && !option->argument.empty()) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    error = "option " + name + " needs a value";
                    return std::nullopt;
                }
                // Takes the next argument whatever it looks like, even one that starts with a
                // dash, and steps past it so that it is not parsed again.
                inlineValue = args[++i];
            }
            parsed.values[name] = *inlineValue;
            parsed.allValues[name].push_back(*inlineValue);
        } else if (option && !inlineValue) {
            parsed.flags.insert(name);
        } else {
            // Also reached by a value given to an option that takes none, as in --wrap=1.
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return parsed;
}

std::optional<ParsedArgs> ParseCommandArgs(std::span<const std::string> args, const CommandSpec &command,
                                           int &exitStatus) {
    std::string error;
    auto parsed = ParseArgs(args, command.options, error);
    if (!parsed) {
        exitStatus = UsageError(error, command);
        return std::nullopt;
    }
    if (parsed->help) {
        std::cout << CommandHelp(command);
        exitStatus = kExitOk;
        return std::nullopt;
    }
    return parsed;
}

std::optional<int> ParseInt(std::string_view text, int low, int high) {
    int value = 0;
    // from_chars skips no spaces and takes no plus sign, and it stops at the first character that
    // does not fit: 12x leaves end before the x and is refused. A number too big for int sets
    // error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::filesystem::path ProgramFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

int UsageError(std::string_view message, const CommandSpec &command) {
    return UsageError(message, UsageLine(command) + " (tavelin-cli " + std::string(command.name) + " --help)");
}

int UsageError(std::string_view message, std::string_view usage) {
    std::cerr << "tavelin-cli: " << message << '\n' << usage << '\n';
    return kExitUsage;
}

namespace {
bool standardOutputFailed = false;

int StandardOutputFailed(int error) {
    // The exchange sets the flag and returns its old value, so only the first failure prints. With
    // no errno to name, the text is "write error".
    if (!std::exchange(standardOutputFailed, true))
        std::cerr << "tavelin-cli: cannot write to standard output: " << (error ? std::strerror(error) : "write error")
                  << '\n';
    return kExitIoError;
}
} // namespace

int FinishStandardOutput(int exitStatus) {
    // Cleared so that an error left by some earlier call is not named as the cause.
    errno = 0;
    std::cout.flush();
    // A failed stream stays failed, so this also catches a write lost long before the flush.
    if (std::cout && !standardOutputFailed)
        return exitStatus;
    return StandardOutputFailed(errno);
}

int CloseStandardOutput(int exitStatus) {
    // Goes from the C++ stream to the C buffer to the descriptor, since each can still hold or
    // report a write that the one before could not.
    exitStatus = FinishStandardOutput(exitStatus);
    errno = 0;
    if (std::fflush(stdout) != 0)
        return StandardOutputFailed(errno);
    // A standard output held closed (HoldClosedStandardStreams) fails its writes, not its close.
    if (::close(STDOUT_FILENO) != 0 && errno != EBADF && errno != EINTR)
        return StandardOutputFailed(errno);
    return exitStatus;
}

} // namespace tavelin::cli
