// tavelin-cli: the batch face of the glyph engine, for scripts and firmware builds.
#include <exception>
#include <fcntl.h>
#include <iostream>
#include <malloc.h>
#include <new>
#include <string>
#include <unistd.h>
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
// A standard stream that was closed stays taken, read-only, so that no file the command opens becomes
// standard output and a write to it fails as it should.
void HoldClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) < 0 && ::open("/dev/null", O_RDONLY) != fd)
            return;
    }
}

// A command lives for milliseconds: memory it frees is kept for what it asks for next, in the heap, rather
// than big blocks each mapped apart, given back when freed, and mapped again page by page, each page costing
// the system a fault.
void KeepFreedMemory() {
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, 32 << 20); // the most glibc takes
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
#endif
}

int Run(int argc, char **argv) {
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

} // namespace

int main(int argc, char **argv) {
    HoldClosedStandardStreams();
    KeepFreedMemory();
    // Every expected fault is reported by the commands themselves; this is the last guard, so that no
    // command ends in an abort.
    try {
        return CloseStandardOutput(Run(argc, argv));
    } catch (const std::bad_alloc &) {
        std::cerr << "tavelin-cli: out of memory\n";
    } catch (const std::exception &error) {
        std::cerr << "tavelin-cli: " << error.what() << '\n';
    }
    return kExitFontProblem;
}
