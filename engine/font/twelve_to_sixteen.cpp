/*
 * Shifts a glyph by unpacking its bytes into one 32-bit word per row, moving whole rows down and
 * then bits right, and packing the words back into the same buffer.
 */
#include "font/twelve_to_sixteen.h"

namespace tavelin {
namespace {

void WriteRowBits(const RowBits &rowBits, GlyphBytes &glyphBytes, int bytesPerRow) {
    for (int r = 0; r < rowBits.size; ++r)
        for (int k = 0; k < bytesPerRow; ++k)
            glyphBytes[r * bytesPerRow + k] = std::uint8_t(rowBits.rows[r] >> (24 - 8 * k));
}

} // namespace

// cellSize must be a multiple of 8 and at most 24, since rows are read as whole bytes.
RowBits RowBitsOf(const GlyphBytes &glyphBytes, int cellSize) {
    RowBits rowBits;
    rowBits.size = cellSize;
    const int bytesPerRow = cellSize / 8;
    for (int r = 0; r < cellSize; ++r) {
        std::uint32_t row = 0;
        for (int k = 0; k < bytesPerRow; ++k)
            row |= std::uint32_t(glyphBytes[r * bytesPerRow + k]) << (24 - 8 * k);
        rowBits.rows[r] = row;
    }
    return rowBits;
}

void PlaceTwelveInSixteen(GlyphBytes &glyphBytes, Scheme scheme) {
    RowBits rowBits = RowBitsOf(glyphBytes, 16);
    TwelveToSixteen(rowBits, scheme);
    WriteRowBits(rowBits, glyphBytes, 2);
}

void TwelveToSixteen(RowBits &rowBits, Scheme scheme) {
    constexpr int kCell = 16;
    constexpr std::uint32_t kCellColumns = 0xFFFF0000u;           // pixels 1..16
    for (int step = 0; step < scheme.y && step < kCell; ++step) { // after 16 steps the cell is empty anyway
        // Bottom row first, so that each row is copied before it is overwritten.
        for (int r = kCell - 1; r > 0; --r)
            rowBits.rows[r] = rowBits.rows[r - 1];
        rowBits.rows[0] = 0;
    }
    if (scheme.x > 0) {
        // Shifting a 32-bit word by 32 is undefined, so 32 only marks a cell to be emptied. With x
        // = 2, 0x80000000 becomes 0x20000000.
        const int shift = scheme.x >= kCell ? 32 : scheme.x;
        for (int r = 0; r < kCell; ++r)
            rowBits.rows[r] = shift >= 32 ? 0 : (rowBits.rows[r] & kCellColumns) >> shift & kCellColumns;
    }
}

} // namespace tavelin
