#include "cli_support.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>

namespace tavelin::cli {

std::optional<std::string_view> ParsedArgs::value(std::string_view name) const {
    const auto found = values.find(name);
    if (found == values.end())
        return std::nullopt;
    return found->second;
}

std::optional<ParsedArgs> ParseArgs(std::span<const std::string> args, std::span<const std::string_view> valueOptions,
                                    std::span<const std::string_view> flagOptions, std::string &error) {
    ParsedArgs parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        if (const auto equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
            name = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
        }
        if (std::ranges::find(valueOptions, name) != valueOptions.end()) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    error = "option " + name + " needs a value";
                    return std::nullopt;
                }
                inlineValue = args[++i];
            }
            parsed.values[name] = *inlineValue;
        } else if (std::ranges::find(flagOptions, name) != flagOptions.end() && !inlineValue) {
            parsed.flags.insert(name);
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return parsed;
}

std::optional<ParsedArgs> ParseCommandArgs(std::span<const std::string> args,
                                           std::span<const std::string_view> valueOptions,
                                           std::span<const std::string_view> flagOptions, std::string_view usage,
                                           int &exitStatus) {
    std::string error;
    auto parsed = ParseArgs(args, valueOptions, flagOptions, error);
    if (!parsed) {
        exitStatus = UsageError(error, usage);
        return std::nullopt;
    }
    if (parsed->help) {
        std::cout << usage << '\n';
        exitStatus = kExitOk;
        return std::nullopt;
    }
    return parsed;
}

std::optional<int> ParseInt(std::string_view text, int low, int high) {
    int value = 0;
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

int UsageError(std::string_view message, std::string_view usage) {
    std::cerr << "tavelin-cli: " << message << '\n' << usage << '\n';
    return kExitUsage;
}

int FinishStandardOutput(int exitStatus) {
    errno = 0;
    std::cout.flush();
    if (std::cout)
        return exitStatus;
    const int error = errno;
    std::cerr << "tavelin-cli: cannot write to standard output: " << (error ? std::strerror(error) : "write error")
              << '\n';
    return kExitIoError;
}

} // namespace tavelin::cli
