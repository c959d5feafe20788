#pragma once
// Finding a character's glyph record in a GB2312 dot-matrix font file.
//
// File layout: no header, records of recordSize bytes in GB2312 order from 0xA1A1, 94 per zone;
// the record of zone byte Z and position byte P has index (Z - 0xA1) * 94 + (P - 0xA1). Each record
// holds the pixel rows top to bottom, bit 7 of a byte being the leftmost of its eight pixels.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "font/font_catalogue.h"

namespace tavelin {

enum class LookupResult : std::int16_t {
    GlyphFound = 0,
    FontFileMissing = 1,
    NotChinese = 2,        // no double-byte code page 936 code
    NotInFont = 3,         // a GBK code outside the GB2312 grid, or a record past the end of the file
    FontFileUnreadable = 4 // the file exists but cannot be opened or read, or ends inside the record
};

// The message the user is shown for a failed lookup, empty for GlyphFound.
std::string_view LookupMessage(LookupResult result);

// True when the font file, not the character, is to blame: the user must choose another font.
constexpr bool IsFontFault(LookupResult result) {
    return result == LookupResult::FontFileMissing || result == LookupResult::FontFileUnreadable;
}

// Glyph bytes in row order; element k - 1 is byte k. A 12x12 glyph arrives in a 16x16 cell:
// its 24 record bytes, then 8 zero bytes.
using GlyphBytes = std::vector<std::uint8_t>;

inline constexpr int kZonesInFontFile = 87; // zones 0xA1..0xF7
inline constexpr int kPositionsPerZone = 94;
inline constexpr int kGb2312CodeCount = kZonesInFontFile * kPositionsPerZone;
// Records that a code can reach (0xA1A1..0xFEFE). Files in circulation run past zone 0xF7, so only a
// file longer than this grid is no font file; it is refused unread, however large it claims to be.
inline constexpr int kAddressableRecords = kPositionsPerZone * kPositionsPerZone;

// Record index of a double-byte code, or nothing when its zone or position byte is below 0xA1
// (GBK characters outside GB2312) or above 0xFE.
std::optional<int> RecordIndex(std::uint16_t code);

// The code of record index (0-based), inverse of RecordIndex.
std::uint16_t CodeOfRecord(int index);

// Looks ch up in the selected font, opening and closing the font file for this one lookup.
// glyphBytes is cleared to font.glyphByteCount zeros first, so a failure leaves nothing behind.
// The order of the checks, the same for FontImage: no file at the path (FontFileMissing); the
// character has no double-byte code (NotChinese) or none in the GB2312 grid (NotInFont); the file
// cannot be opened, is no regular file or is longer than kAddressableRecords records
// (FontFileUnreadable); the record lies past the end (NotInFont) or the file ends inside it
// (FontFileUnreadable). A FIFO or device is never opened for reading, so no lookup waits on one.
// Whether a file can be a font file of records of recordSize bytes, from its status alone (nothing is
// opened, so a FIFO cannot hang the reader): FontFileMissing, FontFileUnreadable for anything but a
// regular file or one that is empty, longer than maxBytes or ends inside a record, else GlyphFound.
// Every font file and ASCII companion is checked by it before it is opened.
LookupResult CheckFontFile(const std::filesystem::path &path, int recordSize, std::uintmax_t maxBytes);

LookupResult GetDz(const FontSelection &font, char32_t ch, GlyphBytes &glyphBytes);

// A whole font file read once, for batches of lookups that should not reopen the file per character.
// At most kAddressableRecords records are ever read.
class FontImage {
public:
    explicit FontImage(const FontSelection &font);

    const FontSelection &font() const { return font_; }
    // Same results and bytes as GetDz on the file as it was when the image was read.
    LookupResult GetDz(char32_t ch, GlyphBytes &glyphBytes) const;
    LookupResult GetDzByCode(std::uint16_t code, GlyphBytes &glyphBytes) const;

private:
    FontSelection font_;
    LookupResult state_ = LookupResult::GlyphFound; // FontFileMissing or FontFileUnreadable when not loaded
    std::vector<std::uint8_t> data_;
};

} // namespace tavelin
