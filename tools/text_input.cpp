#include "text_input.h"

#include <algorithm>
#include <iostream>
#include <unistd.h>

namespace tavelin::cli {

std::optional<std::string> ReadInput(std::string_view path, InputLimit limit, int &exitStatus) {
    std::string error;
    auto bytes = path == "-" ? ReadInputDescriptor(STDIN_FILENO, "standard input", limit, error)
                             : ReadInputFile(std::string(path), limit, error);
    if (!bytes) {
        std::cerr << "tavelin-cli: " << error << '\n';
        exitStatus = kExitNoInput;
    }
    return bytes;
}

std::optional<std::string> ReadText(const ParsedArgs &args, const CommandSpec &command, int &exitStatus) {
    const auto file = args.value("--text-file");
    if (args.positional.size() != (file ? 0u : 1u)) {
        exitStatus = UsageError(std::string(command.name) + " takes one TEXT or --text-file FILE", command);
        return std::nullopt;
    }
    if (!file && args.positional.front() != "-")
        return args.positional.front();
    auto text = ReadInput(file ? *file : "-", kTextLimit, exitStatus);
    // One string a line is the usual shape of such a file; the window's input box holds no line ends either.
    if (text)
        std::erase_if(*text, [](char ch) { return ch == '\n' || ch == '\r'; });
    return text;
}

} // namespace tavelin::cli
