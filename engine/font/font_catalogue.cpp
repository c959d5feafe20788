#include "font/font_catalogue.h"

#include <charconv>

#include "font/glyph_lookup.h"

namespace tavelin {

FontSelection SelectFont(int fontIndex, const std::filesystem::path &fontDir) {
    const FontEntry &entry = kFontCatalogue.at(fontIndex);
    FontSelection selection;
    selection.fontIndex = fontIndex;
    selection.fontPath = fontDir / std::string(entry.fileName); // file names are UTF-8 on disk
    selection.glyphByteCount = entry.glyphByteCount;
    selection.cellSize = entry.cellSize;
    return selection;
}

const FontEntry &SizedFontEntry(int size) {
    struct Entries {
        std::array<std::string, kLargestGlyphSize + 1> names;
        std::array<FontEntry, kLargestGlyphSize + 1> entries{};
        Entries() {
            for (int n = kSmallestGlyphSize; n <= kLargestGlyphSize; ++n) {
                names[std::size_t(n)] = std::to_string(n) + "*" + std::to_string(n) + "点阵";
                entries[std::size_t(n)] = {names[std::size_t(n)], "", n, SizedRecordSize(n), SizedRecordSize(n)};
            }
        }
    };
    static const Entries table;
    return table.entries.at(std::size_t(size));
}

namespace {
// A file made by the font builder stops after zone 0xF7; classic files run a little further.
constexpr std::uintmax_t kFewestRecords = (kZonesInFontFile - 1) * kPositionsPerZone + 1;
} // namespace

std::vector<int> SizesOfFileLength(std::uintmax_t length) {
    std::vector<int> sizes;
    for (int n = kSmallestGlyphSize; n <= kLargestGlyphSize; ++n) {
        const auto record = std::uintmax_t(SizedRecordSize(n));
        const auto records = length / record;
        if (length % record == 0 && records >= kFewestRecords && records <= std::uintmax_t(kAddressableRecords))
            sizes.push_back(n);
    }
    return sizes;
}

std::string ExpectedFileLengths() {
    return "a whole number of records, " + std::to_string(kFewestRecords) + " to " +
           std::to_string(kAddressableRecords) + " of them, each ceil(N/8)*N bytes for N*N pixels (N 8 to 64): " +
           std::to_string(kGb2312CodeCount * SizedRecordSize(10)) + " bytes for 10 px, " +
           std::to_string(kGb2312CodeCount * SizedRecordSize(16)) + " for 16 px, " +
           std::to_string(kGb2312CodeCount * SizedRecordSize(32)) + " for 32 px";
}

FontSelection SelectFontFile(const std::filesystem::path &path, int size) {
    FontSelection selection;
    selection.fontPath = path;
    selection.fileGlyphSize = size;
    selection.glyphByteCount = SizedRecordSize(size);
    selection.cellSize = size;
    return selection;
}

std::string_view FontLabel(const FontEntry &entry) {
    const auto end = entry.comboText.find_first_not_of("0123456789*");
    return entry.comboText.substr(0, end);
}

std::string GlyphTag(const FontEntry &entry) {
    std::string tag(entry.comboText.substr(0, 2));
    tag += std::to_string(entry.glyphByteCount);
    tag += std::to_string(entry.cellSize);
    return tag;
}

namespace {
int TwoDigits(std::string_view tag, std::size_t at) {
    int value = 0;
    if (tag.size() < at + 2)
        return 0;
    auto [end, error] = std::from_chars(tag.data() + at, tag.data() + at + 2, value);
    return error == std::errc() && end == tag.data() + at + 2 ? value : 0;
}
} // namespace

TagNumbers ParseGlyphTag(std::string_view tag) {
    return {TwoDigits(tag, 0), TwoDigits(tag, 2), TwoDigits(tag, 4)};
}

} // namespace tavelin
