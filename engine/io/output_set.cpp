#include "io/output_set.h"

#include <sys/stat.h>

namespace tavelin {
namespace {

constexpr int kMaxLinkHops = 40;

// The path a chain of symbolic links ends at, absolute, with "." and ".." resolved; it need not exist.
std::filesystem::path Normalised(std::filesystem::path path) {
    std::error_code error;
    for (int hop = 0; hop < kMaxLinkHops && std::filesystem::is_symlink(path, error); ++hop) {
        const std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error)
            break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : resolved;
}

std::string Describe(const std::string &label, const std::filesystem::path &path) {
    return label + " " + path.string();
}

} // namespace

bool SameFile(const std::filesystem::path &a, const std::filesystem::path &b) {
    struct stat first {
    }, second{};
    const bool firstExists = ::stat(a.c_str(), &first) == 0;
    const bool secondExists = ::stat(b.c_str(), &second) == 0;
    if (firstExists && secondExists)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    if (firstExists != secondExists)
        return false;
    return Normalised(a) == Normalised(b);
}

void OutputSet::AddInput(std::string label, std::filesystem::path path) {
    inputs_.push_back({std::move(label), std::move(path)});
}

std::size_t OutputSet::AddOutput(std::string label, std::filesystem::path path) {
    outputs_.push_back({std::move(label), std::move(path)});
    files_.emplace_back();
    return outputs_.size() - 1;
}

std::optional<std::string> OutputSet::Clash() const {
    for (std::size_t k = 0; k < outputs_.size(); ++k) {
        const Named &output = outputs_[k];
        const auto clash = [&](const Named &other, std::string_view what) {
            return Describe(output.label, output.path) + " and " + Describe(other.label, other.path) +
                   " name the same file: " + std::string(what);
        };
        for (const Named &input : inputs_)
            if (SameFile(output.path, input.path))
                return clash(input, "an output never replaces an input");
        for (std::size_t j = k + 1; j < outputs_.size(); ++j)
            if (SameFile(output.path, outputs_[j].path))
                return clash(outputs_[j], "each output needs a file of its own");
    }
    return std::nullopt;
}

AtomicFile &OutputSet::FileOf(std::size_t output) {
    if (!files_[output])
        files_[output] = std::make_unique<AtomicFile>(outputs_[output].path);
    return *files_[output];
}

void OutputSet::Write(std::size_t output, std::string_view bytes) {
    FileOf(output).Write(bytes);
}

OutputSet::Outcome OutputSet::Finish() {
    if (finished_)
        return *finished_;
    finished_ = Outcome{true, {}, {}};
    for (std::size_t k = 0; k < outputs_.size(); ++k) {
        if (const WriteOutcome finished = FileOf(k).Finish(); !finished.ok) {
            files_.clear(); // every temporary file goes, every old file stays
            return *finished_ = {false, outputs_[k].path.string(), finished.reason};
        }
    }
    return *finished_;
}

OutputSet::Outcome OutputSet::Commit() {
    if (const Outcome finished = Finish(); !finished.ok)
        return finished;
    // Renames within a folder of files already written and synced: nothing is left that could fail but
    // the rename itself.
    for (std::size_t k = 0; k < outputs_.size(); ++k) {
        if (const WriteOutcome renamed = files_[k]->Commit(); !renamed.ok)
            return {false, outputs_[k].path.string(), renamed.reason};
    }
    return {};
}

} // namespace tavelin
