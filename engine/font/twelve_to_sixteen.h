#pragma once
// Placing a 12x12 glyph inside its 16x16 cell by the user's scheme.

#include <array>
#include <cstdint>

#include "font/glyph_lookup.h"

namespace tavelin {

// Empty columns at the left (x) and empty rows at the top (y) of a 12x12 glyph in its 16x16 cell.
struct Scheme {
    std::int16_t x = 2;
    std::int16_t y = 2;
    friend bool operator==(const Scheme &, const Scheme &) = default;
};

inline constexpr std::int16_t kSchemeMin = 0;
inline constexpr std::int16_t kSchemeMax = 4; // the range in which no pixel of a 12x12 glyph leaves the cell

// Pixel rows of a cell of up to 24 pixels: rows[r - 1] holds row r, pixel c at bit 31 - (c - 1),
// so the leftmost pixel is the most significant bit.
struct RowBits {
    int size = 16;
    std::array<std::uint32_t, 24> rows{};

    bool pixel(int r, int c) const { return rows[r - 1] >> (32 - c) & 1; }
};

// Moves the glyph down by scheme.y rows and right by scheme.x columns inside a 16x16 cell; what is
// pushed past row 16 or column 16 is lost. Values of 0 or less move nothing.
void TwelveToSixteen(RowBits &rowBits, Scheme scheme);

// RowBits of a glyph's bytes in a cell of cellSize pixels.
RowBits RowBitsOf(const GlyphBytes &glyphBytes, int cellSize);

// Moves a 12x12 glyph (its record's 24 bytes and 8 zeros) inside its 16x16 cell by the scheme.
void PlaceTwelveInSixteen(GlyphBytes &glyphBytes, Scheme scheme);

} // namespace tavelin
