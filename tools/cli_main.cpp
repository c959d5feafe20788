// tavelin-cli: the batch face of the glyph engine, for scripts and firmware builds.
#include <exception>
#include <fcntl.h>
#include <iostream>
#include <new>
#include <unistd.h>
#include <string>
#include <vector>

#include "cli_support.h"
#include "commands.h"

namespace {
constexpr std::string_view kUsage = "usage: tavelin-cli export|picture|mkfont [OPTIONS] ... (tavelin-cli COMMAND --help)";
}

namespace {

// A standard stream that was closed stays taken, read-only, so that no file the command opens becomes
// standard output and a write to it fails as it should.
void HoldClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) < 0 && ::open("/dev/null", O_RDONLY) != fd)
            return;
    }
}

int Run(int argc, char **argv) {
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

} // namespace

int main(int argc, char **argv) {
    HoldClosedStandardStreams();
    // Every expected fault is reported by the commands themselves; this is the last guard, so that no
    // command ends in an abort.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc &) {
        std::cerr << "tavelin-cli: out of memory\n";
    } catch (const std::exception &error) {
        std::cerr << "tavelin-cli: " << error.what() << '\n';
    }
    return tavelin::cli::kExitFontProblem;
}
