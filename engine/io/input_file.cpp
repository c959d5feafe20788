/*
 * Reads a whole file or open descriptor into a string, or gives nothing and puts a message in
 * error. ReadInputFile checks the path's kind, opens it and hands the descriptor to
 * ReadInputDescriptor, which enforces the limit while reading.
 */
#include "io/input_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavelin {
namespace {

std::string Refusal(std::string_view name, const char *why) {
    return std::string(name) + " " + why;
}

} // namespace

std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = 1024 * 1024;
    // Only whole multiples are shortened: 1572864 stays "1572864 bytes", and 0 gives "0 bytes".
    if (bytes >= kMiB && bytes % kMiB == 0)
        return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> ReadInputDescriptor(int fd, std::string_view name, InputLimit limit, std::string &error) {
    std::string bytes;
    char buffer[64 * 1024];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; the bytes gathered so far stay
        // valid.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = "cannot read " + std::string(name) + ": " + std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0)
            return bytes;
        // Counts bytes actually read, before appending them, so a file that grows meanwhile is
        // still stopped. Exactly limit.bytes passes; one more is refused.
        if (bytes.size() + std::size_t(got) > limit.bytes) {
            error = std::string(name) + " is larger than " + SizeText(limit.bytes) + ", the limit of " +
                    std::string(limit.what);
            return std::nullopt;
        }
        bytes.append(buffer, std::size_t(got));
    }
}

std::optional<std::string> ReadInputFile(const std::filesystem::path &path, InputLimit limit, std::string &error) {
    const std::string name = path.string();
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is accepted. Opening a FIFO first
    // could block waiting for a writer.
    if (::stat(path.c_str(), &info) != 0) {
        error = "cannot read " + name + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        error = Refusal(name, "is a folder, not a file");
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = Refusal(name, "is not a regular file (a device, FIFO or socket)");
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = "cannot read " + name + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // The descriptor stays open on success and failure alike, so it is closed here.
    auto bytes = ReadInputDescriptor(fd, name, limit, error);
    ::close(fd);
    return bytes;
}

} // namespace tavelin
