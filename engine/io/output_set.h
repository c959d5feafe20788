#pragma once
// The files one run writes, replaced all together or not at all, and never one that the run reads.
// Every output is written to its temporary file first; Commit() renames them only when all are complete.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/atomic_file.h"

namespace tavelin {

// Whether two paths name the same file: the same device and inode when it exists, otherwise the same
// path once symbolic links are followed and "." and ".." are resolved.
bool SameFile(const std::filesystem::path &a, const std::filesystem::path &b);

class OutputSet {
public:
    // label says where the path came from, for messages: "-o", "--header", "--from".
    void AddInput(std::string label, std::filesystem::path path);
    // Returns the output's number for Write().
    std::size_t AddOutput(std::string label, std::filesystem::path path);

    // "-o x.c and --from x.c name the same file" when an output is an input or another output.
    std::optional<std::string> Clash() const;

    // Appends bytes to an output's temporary file (made on the first write).
    void Write(std::size_t output, std::string_view bytes);

    struct Outcome {
        bool ok = true;
        std::string path;   // the output that failed
        std::string reason; // why
    };
    // Completes every temporary file (outputs never written become empty files); when any cannot be
    // completed, every temporary file is removed and Commit() will replace nothing.
    Outcome Finish();
    // Finishes, then renames every file over its old one.
    Outcome Commit();

private:
    struct Named {
        std::string label;
        std::filesystem::path path;
    };
    std::vector<Named> inputs_;
    std::vector<Named> outputs_;
    std::vector<std::unique_ptr<AtomicFile>> files_;
    std::optional<Outcome> finished_;
    AtomicFile &FileOf(std::size_t output);
};

} // namespace tavelin
