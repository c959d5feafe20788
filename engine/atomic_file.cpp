/*
 * Replaces a file in one step: the bytes go to a temporary file next to the target, and only a
 * Commit without errors renames it over the path. The first error is kept in error_, which stops
 * further writing and turns Commit into a clean-up, so a caller can look just at the outcome of
 * Commit. The destructor removes a temporary file that was not committed.
 */
#include "atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavelin {

AtomicFile::AtomicFile(std::filesystem::path path) : path_(std::move(path)) {
    const std::filesystem::path folder = path_.has_parent_path() ? path_.parent_path() : std::filesystem::path(".");
    // A rename works only within one file system, so the temporary file sits in the target's own
    // folder; mkstemp replaces the six X in place with a unique ending.
    temporary_ = (folder / ("." + path_.filename().string() + ".XXXXXX")).string();
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) {
        error_ = errno;
        temporary_.clear();
        return;
    }
    // A new file gets the usual permissions; a replaced file keeps its own.
    struct stat existing {};
    if (::stat(path_.c_str(), &existing) == 0) {
        ::fchmod(fd_, existing.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_, 0666 & ~mask);
    }
}

AtomicFile::~AtomicFile() {
    Discard();
}

void AtomicFile::Fail(int error) {
    if (error_ == 0)
        error_ = error;
}

void AtomicFile::Discard() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

void AtomicFile::Write(std::string_view bytes) {
    const char *data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0 && error_ == 0) {
        const ssize_t written = ::write(fd_, data, left);
        if (written < 0 && errno != EINTR)
            Fail(errno);
        else if (written > 0) {
            data += written;
            left -= std::size_t(written);
        }
    }
}

WriteOutcome AtomicFile::Commit() {
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (error_ == 0 && ::fsync(fd_) != 0)
        Fail(errno);
    if (fd_ >= 0 && ::close(fd_) != 0)
        Fail(errno);
    fd_ = -1;
    if (error_ == 0 && ::rename(temporary_.c_str(), path_.c_str()) != 0)
        Fail(errno);
    if (error_ != 0) {
        Discard();
        return {false, std::strerror(error_)};
    }
    temporary_.clear(); // renamed: nothing left to remove
    return {};
}

WriteOutcome WriteFileAtomically(const std::filesystem::path &path, std::string_view bytes) {
    AtomicFile file(path);
    file.Write(bytes);
    return file.Commit();
}

} // namespace tavelin
