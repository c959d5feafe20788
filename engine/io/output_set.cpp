#include "io/output_set.h"

#include <sys/stat.h>
#include <unistd.h>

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

// A second name for a regular file, beside it, that keeps its bytes once a new file is renamed over it;
// empty when there is no such file or the folder takes no second names (then it cannot be restored).
std::string KeepOldFile(const std::filesystem::path &path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode))
        return {};
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string kept = (folder / ".tavelin-old-XXXXXX").string();
    const int fd = ::mkstemp(kept.data()); // a free name, which the link then takes
    if (fd < 0)
        return {};
    ::close(fd);
    ::unlink(kept.c_str());
    if (::link(path.c_str(), kept.c_str()) != 0)
        return {};
    return kept;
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
    // the rename itself. Should one fail, the files renamed before it are put back as they were: the old
    // bytes from a second name kept until all are renamed, and a file that was not there removed.
    std::vector<std::string> kept(outputs_.size());
    std::vector<bool> existed(outputs_.size());
    for (std::size_t k = 0; k < outputs_.size(); ++k) {
        existed[k] = std::filesystem::exists(std::filesystem::symlink_status(files_[k]->target()));
        kept[k] = KeepOldFile(files_[k]->target());
    }
    const auto forget = [&] {
        for (const std::string &name : kept)
            if (!name.empty())
                ::unlink(name.c_str());
    };
    for (std::size_t k = 0; k < outputs_.size(); ++k) {
        if (const WriteOutcome renamed = files_[k]->Commit(); !renamed.ok) {
            for (std::size_t back = 0; back < k; ++back) {
                const std::filesystem::path &target = files_[back]->target();
                if (!kept[back].empty() && ::rename(kept[back].c_str(), target.c_str()) == 0)
                    kept[back].clear();
                else if (!existed[back])
                    ::unlink(target.c_str());
            }
            forget();
            files_.clear();
            return {false, outputs_[k].path.string(), renamed.reason};
        }
    }
    forget();
    return {};
}

} // namespace tavelin
