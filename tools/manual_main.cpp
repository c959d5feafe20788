// tavelin-manual FOLDER: writes the manual pages tavelin-cli.1 and tavelin.1 and the bash completion
// file tavelin-cli into FOLDER, from tavelin-cli's command tables. Run by the build; not installed.
#include <filesystem>
#include <iostream>

#include "io/atomic_file.h"
#include "manual_page.h"

int main(int argc, char **argv) {
    using namespace tavelin::cli;
    if (argc != 2) {
        std::cerr << "usage: tavelin-manual FOLDER\n";
        return kExitUsage;
    }
    const std::filesystem::path folder = argv[1];
    const std::pair<const char *, std::string> files[] = {
        {"tavelin-cli.1", CliManualPage(Commands())},
        {"tavelin.1", ProgramManualPage()},
        {"tavelin-cli", BashCompletion(Commands())},
    };
    for (const auto &[name, text] : files) {
        if (!tavelin::WriteFileAtomically(folder / name, text).ok) {
            std::cerr << "tavelin-manual: cannot write " << (folder / name).string() << '\n';
            return kExitCannotWrite;
        }
    }
    return kExitOk;
}
