#include "text_input.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

namespace tavelin::cli {
namespace {

std::optional<std::string> ReadAll(std::istream &in) {
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    // One string a line is the usual shape of such a file; the window's input box holds no line ends either.
    std::erase_if(text, [](char ch) { return ch == '\n' || ch == '\r'; });
    return text;
}

} // namespace

std::optional<std::string> ReadText(const ParsedArgs &args, const CommandSpec &command, int &exitStatus) {
    const auto file = args.value("--text-file");
    if (args.positional.size() != (file ? 0u : 1u)) {
        exitStatus = UsageError(std::string(command.name) + " takes one TEXT or --text-file FILE", command);
        return std::nullopt;
    }
    if (!file && args.positional.front() != "-")
        return args.positional.front();
    std::optional<std::string> text;
    const std::string name = file && *file != "-" ? std::string(*file) : std::string();
    if (name.empty()) {
        text = ReadAll(std::cin);
    } else if (std::ifstream in{name, std::ios::binary}; in) {
        text = ReadAll(in);
    }
    if (!text) {
        const int error = errno;
        std::cerr << "tavelin-cli: cannot read " << (name.empty() ? "standard input" : name) << ": "
                  << std::strerror(error) << '\n';
        exitStatus = kExitNoInput;
    }
    return text;
}

} // namespace tavelin::cli
