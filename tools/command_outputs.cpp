/*
 * Keeps a command's outputs apart from its inputs and delays replacing files until all of them are
 * complete. A command first registers what it reads and writes, then asks Refused, writes by the
 * number Output gave, and ends with Commit. An OutputSet handles the real files; "-" bypasses it
 * and goes to std::cout.
 */
#include "command_outputs.h"

#include <iostream>

#include "batch_find.h"
#include "font/ascii_font.h"
#include "font/font_catalogue.h"

namespace tavelin::cli {

void CommandOutputs::Input(std::string_view option, const std::filesystem::path &path) {
    if (path != "-")
        files_.AddInput(std::string(option), path);
}

void CommandOutputs::FontFolder(const std::filesystem::path &folder) {
    // Registers the whole catalogue, not just the fonts in use, so that an output cannot replace a
    // neighbouring font either.
    for (const FontEntry &entry : kFontCatalogue)
        files_.AddInput("font file", folder / std::filesystem::u8path(entry.fileName));
    for (const AsciiFontEntry &entry : kAsciiCatalogue)
        files_.AddInput("font file", folder / std::filesystem::u8path(entry.fileName));
}

void CommandOutputs::Fonts(const FontOptions &fonts) {
    FontFolder(fonts.font.fontPath.parent_path());
    if (fonts.font.isFontFile())
        files_.AddInput("--font-file", fonts.font.fontPath);
    for (const std::filesystem::path &fallback : fonts.fallbacks)
        files_.AddInput("--fallback", fallback);
}

// Files and standard output share one numbering. If "-" comes first and a file second, they are 0
// and 1, whatever number the file has in files_.
std::size_t CommandOutputs::Output(std::string_view option, const std::filesystem::path &path) {
    if (path == "-") {
        standardOutputOptions_.emplace_back(option);
        outputs_.emplace_back();
    } else {
        outputs_.emplace_back(files_.AddOutput(std::string(option), path));
    }
    return outputs_.size() - 1;
}

// Two "-" outputs are looked for here because files_ is never told of them.
std::optional<int> CommandOutputs::Refused() const {
    if (standardOutputOptions_.size() > 1)
        return UsageError(standardOutputOptions_[0] + " - and " + standardOutputOptions_[1] +
                              " - both name standard output: each output needs a place of its own",
                          command_);
    if (const auto clash = files_.Clash())
        return UsageError(*clash, command_);
    return std::nullopt;
}

// A failed write to std::cout goes unreported here; the flush in Commit finds it.
void CommandOutputs::Write(std::size_t output, std::string_view bytes) {
    if (outputs_[output])
        files_.Write(*outputs_[output], bytes);
    else
        std::cout.write(bytes.data(), std::streamsize(bytes.size()));
}

int CommandOutputs::Commit(int status) {
    const auto cannotWrite = [](const OutputSet::Outcome &outcome, std::string_view what) {
        std::cerr << "tavelin-cli: cannot write " << outcome.path << ": " << outcome.reason << what << '\n';
        return kExitCannotWrite;
    };
    if (const OutputSet::Outcome finished = files_.Finish(); !finished.ok)
        return cannotWrite(finished, "; no output file was changed");
    // Standard output before the files are replaced: when it fails, no file is replaced either.
    if (const int flushed = FinishStandardOutput(status); flushed == kExitIoError)
        return flushed;
    if (const OutputSet::Outcome written = files_.Commit(); !written.ok)
        return cannotWrite(written, "");
    return status;
}

} // namespace tavelin::cli
