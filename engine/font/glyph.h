#pragma once
// A glyph as pixels: width x height, each pixel row held as ceil(width / 8) bytes, bit 7 of a byte
// being the leftmost of its eight pixels (the font files' own order). Bits past the width are zero.

#include <cstdint>
#include <span>
#include <vector>

namespace tavelin {

struct Glyph {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rows; // height * rowBytes()

    Glyph() = default;
    Glyph(int width, int height) : width(width), height(height), rows(std::size_t(height * rowBytes()), 0) {}
    // A glyph from row-order bytes (at least height * ceil(width / 8) of them); bits past the width are cleared.
    static Glyph FromRows(int width, int height, std::span<const std::uint8_t> rowBytes);

    int rowBytes() const { return (width + 7) / 8; }
    // Pixel at 0-based row r and column c; true is ink.
    bool pixel(int r, int c) const { return rows[std::size_t(r * rowBytes() + c / 8)] >> (7 - c % 8) & 1; }
    void setPixel(int r, int c, bool ink);

    friend bool operator==(const Glyph &, const Glyph &) = default;
};

} // namespace tavelin
