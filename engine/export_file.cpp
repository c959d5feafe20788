/*
 * Turns glyph rows into assembler and C source text and writes such text to a file. The records
 * are built by appending to one string, so single records and whole exports share the same
 * helpers. On the way to disk the text is encoded first, and the bytes then go through a temporary
 * file that replaces the target by a rename, so a failure before that leaves the old file in
 * place.
 */
#include "export_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "code_page_936.h"

namespace tavelin {
namespace {

void AppendHeading(std::string &out, std::string_view opening, const GlyphRow &row, Arrangement arrangement) {
    // The first two characters of the tag are used for both sides: a tag starting with "16" gives
    // "[16*16]".
    const std::string_view size = std::string_view(row.tag).substr(0, 2);
    out += opening;
    out += row.character;
    out += '[';
    out += size;
    out += '*';
    out += size;
    out += ']';
    out += NamesOf(arrangement).name;
    out += "\r\n";
}

void AppendAssemblerRecord(std::string &out, const GlyphRow &row, Arrangement arrangement) {
    AppendHeading(out, ";", row, arrangement);
    out += row.asmText(arrangement);
    out += "\r\n";
}

void AppendCRecord(std::string &out, const GlyphRow &row, Arrangement arrangement) {
    // The heading is a C comment behind the opening brace, so the line end that AppendHeading adds
    // is what lets the data after it count as code. No line end follows "};"; ExportAllText adds
    // its own.
    AppendHeading(out, "{//", row, arrangement);
    out += row.cText(arrangement);
    out += "};";
}

std::size_t RecordsSize(const GlyphRow &row, Arrangement arrangement) {
    // The result only sizes a reserve; a longer heading merely makes the string grow.
    constexpr std::size_t kHeadings = 2 * 32; // two heading lines, the separators and line ends
    return kHeadings + row.asmText(arrangement).size() + row.cText(arrangement).size();
}

std::string SystemReason(int error) { return std::strerror(error); }

} // namespace

std::string AssemblerRecord(const GlyphRow &row, Arrangement arrangement) {
    std::string record;
    AppendAssemblerRecord(record, row, arrangement);
    return record;
}

std::string CRecord(const GlyphRow &row, Arrangement arrangement) {
    std::string record;
    AppendCRecord(record, row, arrangement);
    return record;
}

std::string ExportAllText(std::span<const GlyphRow> rows, Arrangement arrangement) {
    std::size_t size = 2;
    for (const GlyphRow &row : rows)
        size += RecordsSize(row, arrangement);
    std::string text;
    text.reserve(size);
    for (const GlyphRow &row : rows)
        AppendAssemblerRecord(text, row, arrangement);
    text += "\r\n";
    for (const GlyphRow &row : rows) {
        AppendCRecord(text, row, arrangement);
        text += "\r\n";
    }
    return text;
}

std::string ExportCurrentText(const GlyphRow &row, Arrangement arrangement) {
    std::string text;
    text.reserve(RecordsSize(row, arrangement));
    AppendAssemblerRecord(text, row, arrangement);
    AppendCRecord(text, row, arrangement);
    return text;
}

WriteOutcome WriteFileAtomically(const std::filesystem::path &path, std::string_view bytes) {
    // The temporary file lies in the target's folder because rename cannot move a file across file
    // systems.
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
        // mkstemp creates the file for its owner alone, hence the explicit mode. The mask can be
        // read only by setting one, so the old one is put back at once; a mask of 022 gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    const char *data = bytes.data();
    std::size_t left = bytes.size();
    int error = 0;
    while (left > 0 && error == 0) {
        const ssize_t written = ::write(fd, data, left);
        // A write may take only part of the data or be interrupted by a signal; both cases go
        // round the loop again with what is left.
        if (written < 0 && errno != EINTR)
            error = errno;
        else if (written > 0) {
            data += written;
            left -= std::size_t(written);
        }
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    // close comes first in the condition so that the descriptor is released after a failed write
    // too; the earlier error is the one kept.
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
    // Encoding comes before any file is touched, so text that GBK cannot hold leaves the target as
    // it was.
    const auto bytes = EncodeExportText(utf8Text, encoding);
    if (!bytes)
        return {false, "the text holds a character that GBK cannot encode"};
    return WriteFileAtomically(path, *bytes);
}

} // namespace tavelin
