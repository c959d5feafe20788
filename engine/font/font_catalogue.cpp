/*
 * Describes dot-matrix fonts, either one of the fixed catalogue or a plain file known only by its
 * glyph size, and builds the FontSelection that lookups read. For a file without a name in the
 * catalogue, its length narrows down the possible sizes, and the size then fixes the cell and
 * record. Labels and tags are derived from the entry's text and numbers, and a tag can be split
 * back into numbers.
 */
#include "font/font_catalogue.h"

#include <charconv>

#include "font/glyph_lookup.h"

namespace tavelin {

FontSelection SelectFont(int fontIndex, const std::filesystem::path &fontDir) {
    // at() throws std::out_of_range for an index outside the catalogue, negative ones included.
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
    // Built once on first use and kept for the life of the program, because each comboText is a
    // view into the names array beside it.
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
        // Several sizes can pass: 15 and 16 pixels have records of 30 and 32 bytes, so a length
        // divisible by 480 divides evenly for both, and only the record count can rule one out.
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
    // A nonzero size makes entry() ignore fontIndex, which keeps its default here.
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
    // Nominal size and cell size take two digits each (a leading 0 below 10), the byte count what it needs.
    const auto twoDigits = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    // stoi stops at the star, so "12*12" gives 12; with 32 bytes and cell 16 the tag is "123216".
    const int nominal = std::stoi(std::string(FontLabel(entry)));
    return twoDigits(nominal) + std::to_string(entry.glyphByteCount) + twoDigits(entry.cellSize);
}

namespace {
int Digits(std::string_view tag, std::size_t at, std::size_t count) {
    int value = 0;
    if (count == 0 || tag.size() < at + count)
        return 0;
    auto [end, error] = std::from_chars(tag.data() + at, tag.data() + at + count, value);
    // The whole field must be digits that fit an int; a partly read or overflowing one counts as
    // 0.
    return error == std::errc() && end == tag.data() + at + count ? value : 0;
}
} // namespace

TagNumbers ParseGlyphTag(std::string_view tag) {
    if (tag.size() < 6)
        return {0, 0, 0};
    // The byte count is whatever lies between the two outer pairs: "3212832" splits into 32, 128
    // and 32.
    return {Digits(tag, 0, 2), Digits(tag, 2, tag.size() - 4), Digits(tag, tag.size() - 2, 2)};
}

} // namespace tavelin
