#include "export_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "code_page_936.h"

namespace tavelin {
namespace {

std::string Heading(std::string_view opening, const GlyphRow &row, Arrangement arrangement) {
    const std::string_view size = std::string_view(row.tag).substr(0, 2);
    std::string heading(opening);
    heading += row.character;
    heading += '[';
    heading += size;
    heading += '*';
    heading += size;
    heading += ']';
    heading += NamesOf(arrangement).name;
    heading += "\r\n";
    return heading;
}

std::string SystemReason(int error) { return std::strerror(error); }

} // namespace

std::string AssemblerRecord(const GlyphRow &row, Arrangement arrangement) {
    return Heading(";", row, arrangement) + row.asmText(arrangement) + "\r\n";
}

std::string CRecord(const GlyphRow &row, Arrangement arrangement) {
    return Heading("{//", row, arrangement) + row.cText(arrangement) + "};";
}

std::string ExportAllText(std::span<const GlyphRow> rows, Arrangement arrangement) {
    std::string text;
    for (const GlyphRow &row : rows)
        text += AssemblerRecord(row, arrangement);
    text += "\r\n";
    for (const GlyphRow &row : rows) {
        text += CRecord(row, arrangement);
        text += "\r\n";
    }
    return text;
}

std::string ExportCurrentText(const GlyphRow &row, Arrangement arrangement) {
    return AssemblerRecord(row, arrangement) + CRecord(row, arrangement);
}

WriteOutcome WriteFileAtomically(const std::filesystem::path &path, std::string_view bytes) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return {false, SystemReason(errno)};

    // A new file gets the usual permissions; a replaced file keeps its own.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        ::fchmod(fd, existing.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    const char *data = bytes.data();
    std::size_t left = bytes.size();
    int error = 0;
    while (left > 0 && error == 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno != EINTR)
            error = errno;
        else if (written > 0) {
            data += written;
            left -= std::size_t(written);
        }
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return {false, SystemReason(error)};
    }
    return {};
}

std::optional<std::string> EncodeExportText(std::string_view utf8Text, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8)
        return std::string(utf8Text);
    return Utf8ToGbk(utf8Text);
}

WriteOutcome WriteExportFile(const std::filesystem::path &path, std::string_view utf8Text, TextEncoding encoding) {
    const auto bytes = EncodeExportText(utf8Text, encoding);
    if (!bytes)
        return {false, "the text holds a character that GBK cannot encode"};
    return WriteFileAtomically(path, *bytes);
}

} // namespace tavelin
