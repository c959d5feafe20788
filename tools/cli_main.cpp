// tavelin-cli: the batch face of the glyph engine, for scripts and firmware builds.
#include <iostream>
#include <string>
#include <vector>

#include "cli_support.h"
#include "commands.h"

namespace {
constexpr std::string_view kUsage = "usage: tavelin-cli export|picture|mkfont [OPTIONS] ... (tavelin-cli COMMAND --help)";
}

int main(int argc, char **argv) {
    using namespace tavelin::cli;
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (args.empty())
        return UsageError("no command given", kUsage);
    const std::string &command = args.front();
    const std::span<const std::string> rest(args.begin() + 1, args.end());
    if (command == "export")
        return RunExport(rest);
    if (command == "picture")
        return RunPicture(rest);
    if (command == "mkfont")
        return RunMkfont(rest);
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage << '\n';
        return kExitOk;
    }
    return UsageError("unknown command " + command, kUsage);
}
