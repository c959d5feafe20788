#pragma once
// The characters of a firmware table: every distinct character once, in the order first met, each with
// where it was first met (a file and line, or the command line) for messages.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavelin {

// One past the last Unicode code point.
inline constexpr char32_t kCodePointLimit = 0x110000;

struct CharacterOrigin {
    std::string file; // empty: the command line
    int line = 0;     // 1-based; 0 with no file
};

struct CharacterEntry {
    char32_t ch;
    CharacterOrigin origin;
};

enum class SourceEncoding {
    Auto, // each file on its own: UTF-8 when it is valid UTF-8, else GBK
    Utf8,
    Gbk,
};

struct SourceScanOptions {
    SourceEncoding encoding = SourceEncoding::Auto;
    bool stringsOnly = false; // only the characters inside the string and character literals of C and assembler files
    bool skipUnreadable = false; // a file or folder that cannot be read is a warning, not a failure
};

enum class PathScan {
    Ok,
    Unreadable, // a file or folder could not be read (or is missing)
    BadText,    // a file is not in its encoding
};

class CharacterSet {
public:
    CharacterSet();

    // Adds ch unless it is already there; control characters (below 0x20, 0x7F..0x9F) are never added.
    void Add(char32_t ch, const CharacterOrigin &origin);
    // Every character of a UTF-8 text from the command line; malformed bytes are U+FFFD.
    void AddText(std::string_view utf8);

    // The characters of a source text named file (for messages; its suffix tells C from assembler). False,
    // with the reason (file:line) in error, when the bytes are not in the encoding; the characters before
    // that point stay added.
    bool AddSource(std::string_view bytes, std::string_view file, const SourceScanOptions &options, std::string &error);
    // A file, or every source file under a folder (C, C++, assembler and text files, hidden folders
    // skipped), in name order. Anything that cannot be read is named in error and fails the whole path,
    // unless options.skipUnreadable makes it a warning.
    PathScan AddPath(const std::filesystem::path &path, const SourceScanOptions &options, std::string &error);

    // What was collected with a doubt: skipped escapes, unreadable files skipped, encodings that look wrong.
    void Warn(std::string message) { warnings_.push_back(std::move(message)); }
    const std::vector<std::string> &warnings() const { return warnings_; }

    const std::vector<CharacterEntry> &entries() const { return entries_; }
    bool contains(char32_t ch) const { return ch < seen_.size() && seen_[ch]; }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<CharacterEntry> entries_;
    std::vector<bool> seen_;
    std::vector<std::string> warnings_;
};

// True for the file names a folder walk takes: the C and assembler suffixes of source_scanner.h, and .txt.
bool IsSourceFileName(const std::filesystem::path &path);

} // namespace tavelin
