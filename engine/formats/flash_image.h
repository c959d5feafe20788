#pragma once
// A font image for an external SPI flash: a small checked header at offset 0, then sections of
// glyph records (one per GB2312 code or ASCII byte, in a chosen layout) and an optional bridge from
// Unicode to GB2312 record index, each at an aligned offset. docs/flash-image.md describes the bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "font/ascii_font.h"
#include "font/glyph_lookup.h"
#include "font/glyph_source.h"
#include "layout/layout.h"

namespace tavelin {

inline constexpr char kFlashMagic[4] = {'T', 'V', 'F', 'I'};
inline constexpr std::uint16_t kFlashFormatVersion = 1;
inline constexpr std::size_t kFlashHeaderFixedSize = 24;
inline constexpr std::size_t kFlashSectionEntrySize = 32;
inline constexpr std::size_t kFlashBridgeEntrySize = 8; // code point (4), record index (2), GB2312 code (2)
inline constexpr int kMaxFlashSections = 16;

// The source byte of a hanzi section from a --font-file: this plus its glyph size (8..64).
inline constexpr std::uint8_t kFlashFontFileSource = 0x80;

// Extra: glyphs the hanzi fonts lack (outside GB2312, or blank there), each entry its code point (4
// bytes) then its record, sorted by code point for the same binary search as the bridge.
enum class FlashSectionKind : std::uint8_t { Hanzi = 1, Ascii = 2, Bridge = 3, Extra = 4 };
inline constexpr std::size_t kFlashExtraCodeSize = 4;

// Which GB2312 zones the hanzi sections and the bridge hold: the whole grid from 0xA1A1, or the
// hanzi from 0xB0A1 (the 15 symbol zones dropped).
enum class FlashZones { All, Hanzi };
std::uint16_t FirstCodeOf(FlashZones zones);
inline constexpr std::uint16_t kLastGb2312Code = 0xF7FE;

struct FlashSection {
    FlashSectionKind kind = FlashSectionKind::Hanzi;
    std::uint8_t source =
        0; // hanzi: font index 0..5, or kFlashFontFileSource + size; ASCII, extra: cell height; bridge: 0
    Layout layout;
    int width = 0; // cell, 0 for the bridge
    int height = 0;
    std::uint32_t recordSize = 0; // bytes of a record, or of a bridge entry
    std::uint16_t firstCode = 0;  // GB2312 code of record 0, the ASCII byte of record 0, 0 for the bridge
    std::uint32_t recordCount = 0;
    std::uint32_t offset = 0; // from the start of the image
    std::uint32_t length = 0;
    std::uint32_t crc = 0; // CRC-32 of the section's bytes

    friend bool operator==(const FlashSection &, const FlashSection &) = default;
};

// "hzk16_song", "asc16", "bridge": the section's name in generated C and in --info.
std::string FlashSectionName(const FlashSection &section);
std::string_view FlashSectionKindWord(FlashSectionKind kind);

// A section's records before it is placed.
struct FlashSectionData {
    FlashSection section;
    std::vector<std::uint8_t> bytes;
};

// Why a section could not be made: the lookup's result (its message is the window's) and a detail
// naming the file.
struct FlashSectionProblem {
    LookupResult result = LookupResult::GlyphFound;
    std::string detail;
};

struct FlashSectionOutcome {
    std::optional<FlashSectionData> data;
    FlashSectionProblem problem; // when !data
};

// The records of every code of the zones from a hanzi font (the source's cell), in the layout.
// Every record must be in the file: a file that ends early is refused.
FlashSectionOutcome MakeHanziSection(const GlyphSource &source, FlashZones zones, Layout layout);
// The 95 records of an ASCII companion file, in the layout.
FlashSectionOutcome MakeAsciiSection(const AsciiFontEntry &entry, const std::filesystem::path &folder, Layout layout);
// The glyphs of those of characters that source's font lacks and its fallback glyphs hold, sorted by
// code point, in the hanzi cell and the layout; characters the font has, spaces and controls are left
// out. A character in neither is refused; no character left makes no section (nothing in data, a
// found result).
FlashSectionOutcome MakeExtraSection(const GlyphSource &source, std::span<const char32_t> characters, Layout layout);
// Unicode code point -> record index for every character of the zones, sorted by code point.
FlashSectionData MakeBridgeSection(FlashZones zones);

struct FlashPlacement {
    std::uint32_t base = 0;     // where the image sits in the flash
    std::uint32_t align = 4096; // every section starts at a multiple of this from the image start
};

// The size of the image the sections would make, header and alignment gaps included.
std::uint64_t FlashImageSize(std::span<const FlashSectionData> sections, std::uint32_t align);

struct FlashHeader {
    std::uint16_t version = kFlashFormatVersion;
    std::uint32_t headerSize = 0; // the header's bytes, its CRC included
    std::uint32_t imageSize = 0;
    std::uint32_t base = 0;
    std::uint32_t align = 0;
    std::vector<FlashSection> sections;
    std::uint32_t headerCrc = 0;
};

// The whole image: header, sections at aligned offsets (gaps 0xFF, as erased flash), offsets and
// CRCs filled in. The sections must fit in 32-bit addresses from the base (FlashImageSize).
struct FlashImage {
    FlashHeader header;
    std::vector<std::uint8_t> bytes;
};
FlashImage AssembleFlashImage(std::span<const FlashSectionData> sections, FlashPlacement placement);

// What reading an image back finds: the header when it could be read, and every fault.
struct FlashCheck {
    std::optional<FlashHeader> header;
    std::vector<bool> sectionCrcOk; // one per header section
    std::vector<std::string> problems;
    std::size_t trailingBytes = 0; // past the image's end: a read-back of more flash than the image holds
    bool ok() const { return header && problems.empty(); }
};
FlashCheck CheckFlashImage(std::span<const std::uint8_t> image);

// The record index of a bridge entry's code, relative to 0xA1A1 (RecordIndex).
struct BridgeEntry {
    char32_t codePoint;
    std::uint16_t recordIndex;
    std::uint16_t code;
};
std::vector<BridgeEntry> BridgeEntries(FlashZones zones);

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

} // namespace tavelin
