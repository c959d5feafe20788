/*
 * Collects distinct characters from command-line text, single files and whole folders. AddPath
 * first gathers the file list through FolderWalk, then reads each file and hands its bytes to
 * AddSource, which settles the encoding, turns GBK into UTF-8 and passes the text to ScanSource
 * along with this set. Add drops repeats by means of seen_ and appends to entries_, so the two
 * must change together. A failure stops the work but does not take back characters already added.
 */
#include "text/character_set.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <set>

#include "io/input_file.h"
#include "text/code_page_936.h"
#include "text/source_scanner.h"
#include "text/utf8.h"

namespace tavelin {

namespace {

// A source file larger than this is no firmware source (and may be a device that never ends).
constexpr InputLimit kSourceFileLimit{64u << 20, "a source file"};

// The first line of GBK bytes that do not decode, for the message.
int FirstBadGbkLine(std::string_view bytes) {
    // Runs once the whole text has failed to convert. Splitting at '\n' works because the second
    // byte of a GBK pair is 0x40 or higher, so a newline byte is never half of a character. With
    // "a\nb\n" before a bad byte, start moves 0, 2, 4 and the answer is 3.
    std::size_t start = 0;
    int line = 1;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        const std::string_view text = bytes.substr(start, end == std::string_view::npos ? end : end - start);
        if (!GbkToUtf8(text))
            return line;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
        ++line;
    }
    return line;
}

} // namespace

CharacterSet::CharacterSet() : seen_(kCodePointLimit, false) {}

void CharacterSet::Add(char32_t ch, const CharacterOrigin &origin) {
    // The limit test has to come before seen_[ch], which does no bounds check of its own.
    if (ch < 0x20 || (ch >= 0x7F && ch <= 0x9F) || ch >= kCodePointLimit || seen_[ch])
        return;
    seen_[ch] = true;
    entries_.push_back({ch, origin});
}

void CharacterSet::AddText(std::string_view utf8) {
    // Repeats are counted too, so the room reserved is an upper bound. With 100 entries in a
    // capacity of 100, 3 more characters reserve 200, not 103.
    const std::vector<char32_t> characters = CodePoints(utf8);
    // Room for all at once rather than by doubling, which moves the entries each time; still doubling
    // over many texts.
    if (const std::size_t needed = entries_.size() + characters.size(); needed > entries_.capacity())
        entries_.reserve(std::max(needed, 2 * entries_.capacity()));
    for (const char32_t ch : characters)
        Add(ch, {});
}

namespace {

bool HasNonAscii(std::string_view bytes) {
    return std::ranges::any_of(bytes, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace

bool CharacterSet::AddSource(std::string_view bytes, std::string_view file, const SourceScanOptions &options,
                             std::string &error) {
    // Declared out here because, after a conversion, bytes is a view into it until ScanSource
    // returns.
    std::string converted;
    // Auto takes plain ASCII as UTF-8, so it needs no conversion; a forced Utf8 is not checked at
    // this point.
    const bool utf8 =
        options.encoding != SourceEncoding::Gbk && (options.encoding == SourceEncoding::Utf8 || IsValidUtf8(bytes));
    if (!utf8) {
        auto decoded = GbkToUtf8(bytes);
        if (!decoded) {
            error = ValidUtf8(file) + ":" + std::to_string(FirstBadGbkLine(bytes)) +
                    (options.encoding == SourceEncoding::Gbk ? ": not GBK text" : ": neither UTF-8 nor GBK text");
            return false;
        }
        // Chinese text in UTF-8 is almost never valid GBK as well, so this is a forced encoding gone wrong.
        if (options.encoding == SourceEncoding::Gbk && HasNonAscii(bytes) && IsValidUtf8(bytes))
            Warn(ValidUtf8(file) + ": is UTF-8 text but was read as GBK (--input-encoding gbk), which garbles it; "
                                   "--input-encoding utf-8 or auto reads it right");
        converted = std::move(*decoded);
        bytes = converted;
    }
    const SourceLanguage language =
        options.stringsOnly ? LanguageOfFile(std::filesystem::path(file)) : SourceLanguage::Text;
    return ScanSource(*this, bytes, ValidUtf8(file), language, error);
}

bool IsSourceFileName(const std::filesystem::path &path) {
    if (LanguageOfFile(path) != SourceLanguage::Text)
        return true;
    // Text as the language does not tell text files from unrelated ones, so the suffix decides;
    // lower-casing it lets .TXT count too.
    std::string suffix = path.extension().string();
    std::ranges::transform(suffix, suffix.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return suffix == ".txt";
}

namespace {

// Gathers the source files under a folder in name order (folder links followed once). What cannot be
// read is a failure, or with skipUnreadable a warning, so that no characters go missing unsaid.
class FolderWalk {
public:
    FolderWalk(CharacterSet &set, bool skipUnreadable) : set_(set), skipUnreadable_(skipUnreadable) {}

    bool Walk(const std::filesystem::path &folder, std::vector<std::filesystem::path> &files, std::string &error) {
        std::error_code code;
        // The canonical path is the same for a folder and a link to it, so a link to a parent
        // folder cannot recurse for ever. If it cannot be worked out, the folder is still tried.
        const auto identity = std::filesystem::canonical(folder, code);
        if (!code && !visited_.insert(identity).second)
            return true; // a link back to a folder already walked
        std::vector<std::filesystem::directory_entry> entries;
        std::filesystem::directory_iterator it(folder, code);
        for (; !code && it != std::filesystem::directory_iterator(); it.increment(code))
            entries.push_back(*it);
        if (code)
            return Unreadable("cannot read the folder " + ValidUtf8(folder.string()) + ": " + code.message(), error);
        // Directory order is unspecified, and the set keeps characters in the order met, so
        // sorting is what makes repeated runs agree.
        std::ranges::sort(entries, {}, &std::filesystem::directory_entry::path);
        for (const auto &entry : entries) {
            const std::filesystem::path &path = entry.path();
            // status() follows links, so a linked folder is walked like a real one.
            const std::filesystem::file_status status = entry.status(code);
            if (std::filesystem::is_directory(status)) {
                // Applies to subfolders; the folder the walk starts from may have a dotted name.
                if (path.filename().string().starts_with('.'))
                    continue;
                if (!Walk(path, files, error))
                    return false;
            } else if (IsSourceFileName(path)) {
                if (std::filesystem::is_regular_file(status))
                    files.push_back(path);
                else if (!Unreadable("cannot read " + ValidUtf8(path.string()) + ": " +
                                         (std::filesystem::exists(status) ? "not a regular file" : "a link to nothing"),
                                     error))
                    return false;
            }
        }
        return true;
    }

    // True tells the caller to go on, false to stop with error set. AddPath calls it for failed
    // reads too, so folders and files follow one policy.
    bool Unreadable(std::string message, std::string &error) {
        if (!skipUnreadable_) {
            error = std::move(message);
            return false;
        }
        set_.Warn(message + "; skipped");
        return true;
    }

private:
    CharacterSet &set_;
    bool skipUnreadable_;
    std::set<std::filesystem::path> visited_;
};

} // namespace

PathScan CharacterSet::AddPath(const std::filesystem::path &path, const SourceScanOptions &options,
                               std::string &error) {
    std::error_code code;
    std::vector<std::filesystem::path> files;
    FolderWalk walk(*this, options.skipUnreadable);
    if (std::filesystem::is_directory(path, code)) {
        if (!walk.Walk(path, files, error))
            return PathScan::Unreadable;
    } else if (std::filesystem::exists(path, code)) {
        // A file named outright is taken whatever its suffix; IsSourceFileName filters folder
        // contents.
        files.push_back(path);
    } else {
        error = "cannot read " + ValidUtf8(path.string()) + ": no such file or folder";
        return PathScan::Unreadable;
    }
    for (const auto &file : files) {
        std::string reason;
        const auto bytes = ReadInputFile(file, kSourceFileLimit, reason);
        if (!bytes) {
            if (!walk.Unreadable(ValidUtf8(reason), error))
                return PathScan::Unreadable;
            continue;
        }
        // Text in the wrong encoding ends the scan even with skipUnreadable set.
        if (!AddSource(*bytes, file.string(), options, error))
            return PathScan::BadText;
    }
    return PathScan::Ok;
}

} // namespace tavelin
