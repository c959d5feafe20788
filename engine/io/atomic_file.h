#pragma once
// Writing a file so that it is either complete or untouched: the bytes go to a temporary file beside it,
// which is renamed over the final name only when everything was written and synced.
// A symbolic link stays a link: the file it points to is replaced. A device, FIFO or socket is written
// to directly, since it cannot be replaced; a folder and a loop of links are refused.

#include <filesystem>
#include <string>
#include <string_view>

namespace tavelin {

struct WriteOutcome {
    bool ok = true;
    std::string reason; // why the file could not be written, when !ok
};

// One file being written. Nothing appears under the final name before Commit(); a file that is
// destroyed uncommitted removes its temporary file and leaves an existing file as it was.
// The temporary file is ".NAME.tavelin-XXXXXX" beside the file, NAME cut short so that a name of any
// legal length still leaves room for it.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path path);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Appends bytes; after the first failure every call is ignored and Commit() reports it.
    void Write(std::string_view bytes);
    // Syncs and closes the temporary file without renaming it: what can fail before the rename.
    WriteOutcome Finish();
    // Finishes, then renames the bytes over the final name; the outcome of the whole write.
    WriteOutcome Commit();

    // The file that Commit() replaces: the final target of a symbolic link.
    const std::filesystem::path &target() const { return path_; }

private:
    void Fail(int error);
    void Discard();

    void OpenTemporary(const std::filesystem::path &target);

    std::filesystem::path path_; // the file that is replaced: the final target of a symbolic link
    std::string temporary_;      // empty when writing directly
    int fd_ = -1;
    int error_ = 0;
    bool finished_ = false;
};

// Writes bytes to path in one go through an AtomicFile.
WriteOutcome WriteFileAtomically(const std::filesystem::path &path, std::string_view bytes);

} // namespace tavelin
