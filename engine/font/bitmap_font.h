#pragma once
// X11 bitmap fonts read without FreeType, for drawing the characters a GB2312 font lacks: BDF (text)
// and PCF (binary), either of them gzip-compressed. Only fonts indexed by Unicode (ISO10646) or
// Latin-1 (ISO8859-1, the same codes) are taken.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "font/glyph.h"

namespace tavelin {

struct BitmapFontGlyph {
    int width = 0;
    int height = 0;
    int xOffset = 0; // left of the bitmap from the pen position
    int yOffset = 0; // bottom of the bitmap from the baseline (negative: below)
    int advance = 0;
    std::vector<std::uint8_t> rows; // height rows of ceil(width / 8) bytes, bit 7 leftmost
};

struct BitmapFont {
    int pixelSize = 0;
    int ascent = 0;
    int descent = 0;
    std::map<char32_t, BitmapFontGlyph> glyphs;
};

// Glyphs wider or taller than this, and fonts of more glyphs, are refused as damaged.
inline constexpr int kLargestBitmapGlyph = 256;
inline constexpr std::size_t kMostBitmapGlyphs = 0x110000;

// Nothing, with the reason in error, when the text is no BDF font of Unicode glyphs. With only, just
// those characters' glyphs are kept (a big font is read faster for a few characters).
std::optional<BitmapFont> ParseBdf(std::string_view text, std::string &error, const std::set<char32_t> *only = nullptr);
// The same for the bytes of a PCF file.
std::optional<BitmapFont> ParsePcf(std::span<const std::uint8_t> bytes, std::string &error,
                                   const std::set<char32_t> *only = nullptr);
// True when the bytes (already decompressed) start as a PCF or BDF file does.
bool IsPcf(std::span<const std::uint8_t> bytes);
bool IsBdf(std::span<const std::uint8_t> bytes);
// True when the file starts as a BDF or PCF file, plain or gzip-compressed, does.
bool LooksLikeBitmapFont(const std::filesystem::path &path);
// Reads a BDF or PCF file, plain or gzip-compressed.
std::optional<BitmapFont> ReadBitmapFont(const std::filesystem::path &path, std::string &error,
                                         const std::set<char32_t> *only = nullptr);

// The glyph in a cellSize square cell: its baseline where the font's ascent puts it (scaled when the
// font is not cellSize high), its advance centred; one that would stick out is moved back inside, and
// one larger than the cell is centred and clipped.
Glyph PlaceInCell(const BitmapFont &font, const BitmapFontGlyph &glyph, int cellSize);

} // namespace tavelin
