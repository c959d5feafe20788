/*
 * Builds glyphs from packed rows and sets single pixels in them.
 */
#include "font/glyph.h"

#include <algorithm>

namespace tavelin {

Glyph Glyph::FromRows(int width, int height, std::span<const std::uint8_t> rowBytes) {
    Glyph glyph(width, height);
    std::copy_n(rowBytes.begin(), glyph.rows.size(), glyph.rows.begin());
    if (const int spare = glyph.rowBytes() * 8 - width; spare > 0) {
        // Width 12 takes two bytes with 4 spare bits, so the mask is 0xF0; operator== compares
        // whole bytes and needs those bits zero.
        const auto keep = std::uint8_t(0xFF << spare);
        for (int r = 0; r < height; ++r)
            glyph.rows[std::size_t((r + 1) * glyph.rowBytes() - 1)] &= keep;
    }
    return glyph;
}

void Glyph::setPixel(int r, int c, bool ink) {
    std::uint8_t &byte = rows[std::size_t(r * rowBytes() + c / 8)];
    const auto bit = std::uint8_t(0x80 >> (c % 8));
    byte = ink ? std::uint8_t(byte | bit) : std::uint8_t(byte & ~bit);
}

} // namespace tavelin
