/*
 * Finds the half-width companion font for a glyph size and reads its glyphs. The constructor
 * checks and loads the whole file and keeps the outcome in state_, which Find hands back before it
 * looks at the character, so a missing file shows up at lookup and not at construction.
 */
#include "font/ascii_font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace tavelin {

const AsciiFontEntry *AsciiFontForHeight(int height) {
    const auto found = std::ranges::find(kAsciiCatalogue, height, &AsciiFontEntry::height);
    return found == kAsciiCatalogue.end() ? nullptr : &*found;
}

const AsciiFontEntry &AsciiFontForSize(int size) {
    struct Entries {
        // The entries hold views into these strings, so the table must stay where it was built; a
        // function-local static does. A name is set before the entry that refers to it.
        std::array<std::string, kLargestGlyphSize + 1> names;
        std::array<AsciiFontEntry, kLargestGlyphSize + 1> entries{};
        Entries() {
            for (int n = kSmallestGlyphSize; n <= kLargestGlyphSize; ++n) {
                const AsciiFontEntry *known = AsciiFontForHeight(n);
                names[std::size_t(n)] = "asc" + std::to_string(n);
                entries[std::size_t(n)] = known ? *known : AsciiFontEntry{names[std::size_t(n)], (n + 1) / 2, n};
            }
        }
    };
    static const Entries table;
    // at() throws for a size above the largest or below zero; sizes from 0 to just under the
    // smallest give an empty entry.
    return table.entries.at(std::size_t(size));
}

AsciiFont::AsciiFont(const AsciiFontEntry &entry, const std::filesystem::path &folder)
    : entry_(entry), path_(folder / entry.fileName) {
    const auto most = std::uintmax_t(kAsciiRecordCount) * std::uintmax_t(entry.recordSize());
    state_ = CheckFontFile(path_, entry.recordSize(), most);
    if (state_ != LookupResult::GlyphFound)
        return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        state_ = LookupResult::FontFileUnreadable;
        return;
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(path_, error);
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A failed size query returns the largest possible value, so it ends here as unreadable, like
    // a short read.
    if (data_.size() != size)
        state_ = LookupResult::FontFileUnreadable;
}

LookupResult AsciiFont::Find(char32_t ch, Glyph &glyph) const {
    // The caller's glyph becomes a blank cell first, so a failed lookup leaves no earlier
    // character in it.
    glyph = Glyph(entry_.width, entry_.height);
    if (state_ != LookupResult::GlyphFound)
        return state_;
    if (ch < kFirstAscii || ch > kLastAscii)
        return LookupResult::NotChinese;
    // In asc16 a record is 16 bytes, so "A" (0x41) is record 33 and starts at byte 528.
    const auto offset = std::size_t(ch - kFirstAscii) * std::size_t(entry_.recordSize());
    if (offset + std::size_t(entry_.recordSize()) > data_.size())
        return LookupResult::NotInFont;
    glyph = Glyph::FromRows(entry_.width, entry_.height,
                            std::span(data_).subspan(offset, std::size_t(entry_.recordSize())));
    return LookupResult::GlyphFound;
}

} // namespace tavelin
