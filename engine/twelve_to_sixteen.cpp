/*
 * Moves a 16x16 glyph down by scheme.y rows and right by scheme.x columns in place, blanking what
 * it leaves and dropping what passes the edge.
 */
#include "twelve_to_sixteen.h"

namespace tavelin {

void TwelveToSixteen(RowBits &rowBits, Scheme scheme) {
    constexpr int kCell = 16;
    constexpr std::uint32_t kCellColumns = 0xFFFF0000u;           // pixels 1..16
    for (int step = 0; step < scheme.y && step < kCell; ++step) { // after 16 steps the cell is empty anyway
        // From the bottom up, so each row is copied before it is overwritten.
        for (int r = kCell - 1; r > 0; --r)
            rowBits.rows[r] = rowBits.rows[r - 1];
        rowBits.rows[0] = 0;
    }
    if (scheme.x > 0) {
        const int shift = scheme.x >= kCell ? 32 : scheme.x;
        for (int r = 0; r < kCell; ++r)
            rowBits.rows[r] = shift >= 32 ? 0 : (rowBits.rows[r] & kCellColumns) >> shift & kCellColumns;
    }
}

} // namespace tavelin
