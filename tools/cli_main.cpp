// tavelin-cli: the batch face of the glyph engine, for scripts and firmware builds.
#include <iostream>
#include <string>
#include <vector>

#include "cli_support.h"
#include "commands.h"
#include "tavelin_version.h"

namespace {
using namespace tavelin::cli;

constexpr std::string_view kUsage = "usage: tavelin-cli COMMAND [OPTIONS] ... (tavelin-cli COMMAND --help)";

void PrintOverview() {
    std::cout << kUsage << "\n\nCommands:\n";
    for (const Command &command : Commands())
        std::cout << "  " << command.spec.name << "\n      " << command.spec.summary << '\n';
    std::cout << "\nOptions:\n  --version\n      print the version\n";
}
} // namespace

int main(int argc, char **argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (args.empty())
        return UsageError("no command given", kUsage);
    const std::string &name = args.front();
    const std::span<const std::string> rest(args.begin() + 1, args.end());
    for (const Command &command : Commands())
        if (command.spec.name == name)
            return command.run(rest);
    if (name == "--version") {
        std::cout << "tavelin-cli " << tavelin::kVersion << '\n';
        return kExitOk;
    }
    if (name == "--help" || name == "-h" || name == "help") {
        PrintOverview();
        return kExitOk;
    }
    return UsageError("unknown command " + name, kUsage);
}
