#pragma once
// The six dot-matrix fonts the program knows, and the font currently selected.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavelin {

struct FontEntry {
    std::string_view comboText; // item text of the font drop-down list
    std::string_view fileName;  // file name in the program's folder, no extension
    int cellSize;               // side of the glyph cell in pixels (16 for the 12x12 font too)
    int glyphByteCount;         // bytes of a glyph as the rest of the system sees it: cellSize^2 / 8
    int recordSize;             // bytes of one record in the font file (24 for the 12x12 font)
};

inline constexpr std::array<FontEntry, 6> kFontCatalogue{{
    {"12*12宋体", "hzk12宋", 16, 32, 24},
    {"16*16宋体", "hzk16宋", 16, 32, 32},
    {"16*16繁体", "hzk16繁", 16, 32, 32},
    {"24*24宋体", "hzk24宋", 24, 72, 72},
    {"24*24楷体", "hzk24楷", 24, 72, 72},
    {"24*24黑体", "hzk24黑", 24, 72, 72},
}};

inline constexpr int kTwelvePixelFontIndex = 0;
inline constexpr int kDefaultFontIndex = 1;

// A font file of any glyph size from 8 to 64 pixels, named by its path rather than the catalogue: the
// same record order, each record size rows of ceil(size / 8) bytes.
inline constexpr int kSmallestGlyphSize = 8;
inline constexpr int kLargestGlyphSize = 64;
constexpr int SizedRecordSize(int size) {
    return (size + 7) / 8 * size;
}
// "10*10点阵", cell and record of a size-pixel file; size must be 8..64.
const FontEntry &SizedFontEntry(int size);
// The glyph sizes a font file of length bytes can hold: a whole number of records that reaches into the
// last hanzi zone (0xF7) and no further than the last code. Empty when it fits none.
std::vector<int> SizesOfFileLength(std::uintmax_t length);
// "8178 records of 20 bytes (10 px), ...": the lengths SizesOfFileLength accepts, for an error message.
std::string ExpectedFileLengths();

// The font the lookups read: an entry of the catalogue and the file it names in one folder.
struct FontSelection {
    int fontIndex = kDefaultFontIndex;
    std::filesystem::path fontPath;
    int glyphByteCount = 32;
    int cellSize = 16;
    int fileGlyphSize = 0; // a font file chosen by path: its glyph size (8..64); 0 for a catalogue font

    bool isFontFile() const { return fileGlyphSize != 0; }
    const FontEntry &entry() const { return isFontFile() ? SizedFontEntry(fileGlyphSize) : kFontCatalogue[fontIndex]; }
    int recordSize() const { return entry().recordSize; }
    bool isTwelvePixel() const { return !isFontFile() && fontIndex == kTwelvePixelFontIndex; }
};

// Selects catalogue entry fontIndex (0..5) in the folder fontDir.
FontSelection SelectFont(int fontIndex, const std::filesystem::path &fontDir);
// Selects the font file at path, of glyphs size x size pixels (8..64); each glyph in its own cell.
FontSelection SelectFontFile(const std::filesystem::path &path, int size);

// "12*12", "16*16" or "24*24": the font column of a glyph row.
std::string_view FontLabel(const FontEntry &entry);

// Nominal size, bytes per glyph and cell size: "123216", "163216", "247224"; for a font file of any
// size the sizes keep two digits and the byte count takes what it needs ("1020" + "10", "32128" + "32").
std::string GlyphTag(const FontEntry &entry);

struct TagNumbers {
    int nominalSize;
    int glyphByteCount;
    int cellSize;
};
// Reads the fixed positions of a glyph tag; a malformed tag gives zeros.
TagNumbers ParseGlyphTag(std::string_view tag);

} // namespace tavelin
