#pragma once
// The files a command run reads and writes, for every command: no output replaces an input or another
// output, every file is complete before any replaces its old one, a failed run replaces nothing, and
// "-" as an output is standard output.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "cli_support.h"
#include "io/output_set.h"

namespace tavelin::cli {

struct FontOptions;

class CommandOutputs {
public:
    explicit CommandOutputs(const CommandSpec &command) : command_(command) {}

    // A file the run reads; "-" (standard input) is none.
    void Input(std::string_view option, const std::filesystem::path &path);
    // Every font file and ASCII companion the run may read from folder.
    void FontFolder(const std::filesystem::path &folder);
    // The font files of the run's font options: its folder's, a --font-file and the --fallback fonts.
    void Fonts(const FontOptions &fonts);
    // A file the run writes, or standard output for "-"; its number for Write().
    std::size_t Output(std::string_view option, const std::filesystem::path &path);

    // Before anything is written: when two paths name one file, a usage error naming both options.
    std::optional<int> Refused() const;

    void Write(std::size_t output, std::string_view bytes);

    // Completes every file, flushes standard output, then replaces the files: status when all went
    // well, otherwise kExitCannotWrite or kExitIoError after saying which file or standard output.
    int Commit(int status);

private:
    const CommandSpec &command_;
    OutputSet files_;
    std::vector<std::optional<std::size_t>> outputs_; // the file of each output; nothing for standard output
    std::vector<std::string> standardOutputOptions_;
};

} // namespace tavelin::cli
