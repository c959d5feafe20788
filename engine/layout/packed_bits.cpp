/*
 * Finds the smallest rectangle around a glyph's ink and packs a rectangle's pixels into bits; the
 * result of the first step can be passed straight to the second.
 */
#include "layout/packed_bits.h"

#include <algorithm>

namespace tavelin {

PixelBox InkBox(const Glyph &glyph) {
    // Inverted start values, so the first inked pixel sets all four edges; right stays -1 when
    // there is none.
    int left = glyph.width, right = -1, top = glyph.height, bottom = -1;
    for (int r = 0; r < glyph.height; ++r) {
        for (int c = 0; c < glyph.width; ++c) {
            if (!glyph.pixel(r, c))
                continue;
            left = std::min(left, c), right = std::max(right, c);
            top = std::min(top, r), bottom = std::max(bottom, r);
        }
    }
    if (right < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

std::vector<std::uint8_t> PackBits(const Glyph &glyph, PixelBox box) {
    std::vector<std::uint8_t> bytes(std::size_t(box.width * box.height + 7) / 8, 0);
    std::size_t bit = 0;
    for (int r = box.y; r < box.y + box.height; ++r) {
        for (int c = box.x; c < box.x + box.width; ++c, ++bit) {
            // Bit 10 lands in byte 1 under the mask 0x80 >> 2 = 0x20.
            if (glyph.pixel(r, c))
                bytes[bit / 8] |= std::uint8_t(0x80u >> (bit % 8));
        }
    }
    return bytes;
}

} // namespace tavelin
