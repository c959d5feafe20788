#include "text/character_set.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>

#include "text/code_page_936.h"
#include "text/source_scanner.h"
#include "text/utf8.h"

namespace tavelin {

namespace {

// The first line of GBK bytes that do not decode, for the message.
int FirstBadGbkLine(std::string_view bytes) {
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
    if (ch < 0x20 || (ch >= 0x7F && ch <= 0x9F) || ch >= kCodePointLimit || seen_[ch])
        return;
    seen_[ch] = true;
    entries_.push_back({ch, origin});
}

void CharacterSet::AddText(std::string_view utf8) {
    for (const char32_t ch : CodePoints(utf8))
        Add(ch, {});
}

bool CharacterSet::AddSource(std::string_view bytes, std::string_view file, const SourceScanOptions &options,
                             std::string &error) {
    std::string converted;
    if (options.encoding == SourceEncoding::Gbk) {
        auto utf8 = GbkToUtf8(bytes);
        if (!utf8) {
            error = std::string(file) + ":" + std::to_string(FirstBadGbkLine(bytes)) + ": not GBK text";
            return false;
        }
        converted = std::move(*utf8);
        bytes = converted;
    }
    return ScanSource(*this, bytes, file, options.stringsOnly, error);
}

bool IsSourceFileName(const std::filesystem::path &path) {
    static constexpr std::array<std::string_view, 19> kExtensions{".c",  ".h",   ".cc",  ".cpp", ".cxx", ".c++", ".hpp",
                                                                  ".hh", ".hxx", ".h++", ".inc", ".inl", ".ipp", ".ino",
                                                                  ".s",  ".asm", ".a51", ".txt", ".def"};
    std::string extension = path.extension().string();
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return std::ranges::find(kExtensions, extension) != kExtensions.end();
}

bool CharacterSet::AddPath(const std::filesystem::path &path, const SourceScanOptions &options, std::string &error) {
    std::error_code code;
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(path, code)) {
        auto walk = std::filesystem::recursive_directory_iterator(
            path, std::filesystem::directory_options::skip_permission_denied, code);
        for (; !code && walk != std::filesystem::recursive_directory_iterator(); walk.increment(code)) {
            const auto name = walk->path().filename().string();
            if (walk->is_directory(code) && name.starts_with('.')) {
                walk.disable_recursion_pending();
                continue;
            }
            if (walk->is_regular_file(code) && IsSourceFileName(walk->path()))
                files.push_back(walk->path());
        }
        if (code) {
            error = "cannot read the folder " + path.string() + ": " + code.message();
            return false;
        }
        std::ranges::sort(files);
    } else if (std::filesystem::exists(path, code)) {
        files.push_back(path);
    } else {
        error = "cannot read " + path.string() + ": no such file or folder";
        return false;
    }
    for (const auto &file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes;
        if (in)
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.is_open() || in.bad()) {
            error = "cannot read " + file.string();
            return false;
        }
        if (!AddSource(bytes, file.string(), options, error))
            return false;
    }
    return true;
}

} // namespace tavelin
