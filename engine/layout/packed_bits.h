#pragma once
// 1-bit pixels as one continuous stream of rows, leftmost pixel in bit 7, no padding at row ends, the
// stream padded with zero bits to a whole byte: the order LVGL's bitmap fonts keep their glyphs in.

#include <cstdint>
#include <vector>

#include "font/glyph.h"

namespace tavelin {

// A rectangle of a glyph's cell: columns [x, x + width), rows [y, y + height).
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelBox &, const PixelBox &) = default;
};

// The smallest box holding every inked pixel; an empty box (0 x 0) for a blank glyph.
PixelBox InkBox(const Glyph &glyph);

// The box's pixels, row by row, as a packed bit stream (ceil(width * height / 8) bytes).
std::vector<std::uint8_t> PackBits(const Glyph &glyph, PixelBox box);

} // namespace tavelin
