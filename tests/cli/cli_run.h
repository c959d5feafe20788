/*
 * Runs a program through the shell and gathers its exit status and both output streams in one
 * result. RunProgram quotes the program and its arguments into a command line, reads standard
 * output through a pipe and sends standard error to a file in a temporary folder. The pipe is
 * drained before it is closed, and the error file is read last, once the program has ended. RunCli
 * does the same for the built tavelin-cli, where its path is defined.
 */
#pragma once
// Running the built tavelin-cli as a script would: arguments, optional standard input, exit status and
// both output streams.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "../engine/font_fixture.h"

namespace tavelin::testing {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Within single quotes the shell leaves everything alone but the quote itself, which has to close,
// escape and reopen them: a'b becomes 'a'\''b'.
inline std::string ShellQuote(const std::string &arg) {
    std::string quoted = "'";
    for (char ch : arg)
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

// Runs program with args; stdinText, when given, is its standard input (otherwise /dev/null).
inline CliRun RunProgram(const std::string &program, const std::vector<std::string> &args,
                         const std::string *stdinText = nullptr) {
    TempFolder scratch;
    std::string command = ShellQuote(program);
    for (const auto &arg : args)
        command += " " + ShellQuote(arg);
    const auto errPath = scratch.path() / "stderr";
    const auto inPath = scratch.path() / "stdin";
    // The temporary stream closes at the end of its statement, so the input is on disk before the
    // command starts.
    if (stdinText)
        std::ofstream(inPath, std::ios::binary) << *stdinText;
    command += " <" + (stdinText ? ShellQuote(inPath.string()) : std::string("/dev/null"));
    command += " 2>" + ShellQuote(errPath.string());
    CliRun result{};
    FILE *pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer;
    for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        result.out.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not an exit code. A shell that did not exit normally is told as
    // -1, which no exit code can equal.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = ReadWholeFile(errPath);
    return result;
}

#ifdef TAVELIN_CLI
inline CliRun RunCli(const std::vector<std::string> &args, const std::string *stdinText = nullptr) {
    return RunProgram(TAVELIN_CLI, args, stdinText);
}
#endif

} // namespace tavelin::testing
