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

enum class SourceEncoding { Utf8, Gbk };

struct SourceScanOptions {
    SourceEncoding encoding = SourceEncoding::Utf8;
    bool stringsOnly = false; // only the characters inside C/C++ string and character literals
};

class CharacterSet {
public:
    CharacterSet();

    // Adds ch unless it is already there; control characters (below 0x20, 0x7F..0x9F) are never added.
    void Add(char32_t ch, const CharacterOrigin &origin);
    // Every character of a UTF-8 text from the command line; malformed bytes are U+FFFD.
    void AddText(std::string_view utf8);

    // The characters of a source text named file (for messages). False, with the reason (file:line) in
    // error, when the bytes are not in the encoding; the characters before that point stay added.
    bool AddSource(std::string_view bytes, std::string_view file, const SourceScanOptions &options, std::string &error);
    // A file, or every source file under a folder (C, C++, assembler and text files, hidden folders
    // skipped), in name order. False with the reason in error when something cannot be read.
    bool AddPath(const std::filesystem::path &path, const SourceScanOptions &options, std::string &error);

    const std::vector<CharacterEntry> &entries() const { return entries_; }
    bool contains(char32_t ch) const { return ch < seen_.size() && seen_[ch]; }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<CharacterEntry> entries_;
    std::vector<bool> seen_;
};

// True for the file names a folder walk takes: .c .h .cc .cpp .cxx .hpp .hh .hxx .inc .inl .ino .s .asm .txt ...
bool IsSourceFileName(const std::filesystem::path &path);

} // namespace tavelin
