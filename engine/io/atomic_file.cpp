#include "io/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tavelin {
namespace {

constexpr std::size_t kNameBytesInTemporary = 40;
constexpr int kMaxLinkHops = 40; // as the kernel's own limit

// The file that a chain of symbolic links ends at; it need not exist yet. Nothing for a loop.
std::optional<std::filesystem::path> FinalTarget(std::filesystem::path path) {
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(path, error))
            return path;
        const std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error)
            return path;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::nullopt;
}

// At most limit bytes of name, not cutting a UTF-8 character in two.
std::string CutName(const std::string &name, std::size_t limit) {
    if (name.size() <= limit)
        return name;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

} // namespace

AtomicFile::AtomicFile(std::filesystem::path path) : path_(std::move(path)) {
    struct stat existing {};
    if (::stat(path_.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        if (S_ISDIR(existing.st_mode)) {
            error_ = EISDIR;
            return;
        }
        // A device or FIFO cannot be replaced by a file: the bytes go straight to it.
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0)
            error_ = errno;
        return;
    }
    const auto target = FinalTarget(path_);
    if (!target) {
        error_ = ELOOP; // renaming over the link would put a file where the user has a link
        return;
    }
    path_ = *target;
    OpenTemporary(path_);
}

void AtomicFile::OpenTemporary(const std::filesystem::path &target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const std::string name = "." + CutName(target.filename().string(), kNameBytesInTemporary) + ".tavelin-XXXXXX";
    temporary_ = (folder / name).string();
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) {
        error_ = errno;
        temporary_.clear();
        return;
    }
    // A new file gets the usual permissions; a replaced file keeps its own.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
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
        else if (written == 0)
            Fail(EIO);
        else if (written > 0) {
            data += written;
            left -= std::size_t(written);
        }
    }
}

WriteOutcome AtomicFile::Finish() {
    if (!finished_) {
        finished_ = true;
        const bool direct = temporary_.empty();
        // A device or FIFO has nothing to sync (EINVAL); a file must reach the disk before the rename.
        if (error_ == 0 && ::fsync(fd_) != 0 && !(direct && (errno == EINVAL || errno == EROFS)))
            Fail(errno);
        if (fd_ >= 0 && ::close(fd_) != 0)
            Fail(errno);
        fd_ = -1;
    }
    if (error_ != 0)
        return {false, std::strerror(error_)};
    return {};
}

WriteOutcome AtomicFile::Commit() {
    const bool direct = temporary_.empty();
    Finish();
    if (error_ == 0 && !direct && ::rename(temporary_.c_str(), path_.c_str()) != 0)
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
