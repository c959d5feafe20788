#pragma once
// The half-width ASCII companion files that lie beside the six hanzi fonts: one per cell height,
// records for 0x20..0x7E in code order, each the glyph's pixel rows top to bottom in ceil(width / 8)
// bytes a row, bit 7 the leftmost pixel (the hanzi files' own record rules), no header.

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "font/glyph.h"
#include "font/glyph_lookup.h"

namespace tavelin {

struct AsciiFontEntry {
    std::string_view fileName; // in the program's folder, beside the hanzi files
    int width;
    int height;

    int recordSize() const { return height * ((width + 7) / 8); }
};

inline constexpr std::array<AsciiFontEntry, 3> kAsciiCatalogue{{
    {"asc12", 6, 12},
    {"asc16", 8, 16},
    {"asc24", 12, 24},
}};

inline constexpr char32_t kFirstAscii = 0x20;
inline constexpr char32_t kLastAscii = 0x7E;
inline constexpr int kAsciiRecordCount = int(kLastAscii - kFirstAscii) + 1;

// The companion of a cell height (12, 16 or 24); nothing for another height.
const AsciiFontEntry *AsciiFontForHeight(int height);
// The companion of a font of any glyph size (8..64): the catalogue's for 12, 16 and 24, otherwise
// "ascN", ceil(N / 2) pixels wide and N high.
const AsciiFontEntry &AsciiFontForSize(int size);

// A companion file read once.
class AsciiFont {
public:
    AsciiFont(const AsciiFontEntry &entry, const std::filesystem::path &folder);

    const AsciiFontEntry &entry() const { return entry_; }
    const std::filesystem::path &path() const { return path_; }
    // GlyphFound, FontFileMissing, FontFileUnreadable (not a whole number of records, or more than 95),
    // NotChinese for a character outside 0x20..0x7E, NotInFont for a record past a short file's end.
    LookupResult Find(char32_t ch, Glyph &glyph) const;

private:
    AsciiFontEntry entry_;
    std::filesystem::path path_;
    LookupResult state_ = LookupResult::GlyphFound;
    std::vector<std::uint8_t> data_;
};

} // namespace tavelin
