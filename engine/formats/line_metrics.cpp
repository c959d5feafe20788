/*
 * Measures the inked part of single glyphs and derives a table's baseline from it.
 * TableLineMetrics runs GlyphInkBox over the half-width capitals and digits, and their lowest ink
 * row splits the line into ascent and descent.
 */
#include "formats/line_metrics.h"

#include <algorithm>

namespace tavelin {

InkBox GlyphInkBox(const Glyph &glyph) {
    // Rows with ink give top and bottom; the OR of all rows gives the columns.
    const int rowBytes = glyph.rowBytes();
    std::uint8_t columnsOnStack[16] = {};
    // Rows of up to 16 bytes (128 pixels) use the stack array, and this vector stays empty.
    std::vector<std::uint8_t> columnsOnHeap(rowBytes > 16 ? std::size_t(rowBytes) : 0, 0);
    std::uint8_t *columns = rowBytes > 16 ? columnsOnHeap.data() : columnsOnStack;
    InkBox box;
    box.top = glyph.height;
    for (int r = 0; r < glyph.height; ++r) {
        std::uint8_t any = 0;
        for (int b = 0; b < rowBytes; ++b) {
            const std::uint8_t byte = glyph.rows[std::size_t(r * rowBytes + b)];
            columns[b] |= byte;
            any |= byte;
        }
        if (any != 0) {
            box.top = std::min(box.top, r);
            box.bottom = r;
        }
    }
    // No row had ink, so bottom is still -1; a fresh box also drops the top set above.
    if (box.bottom < 0)
        return InkBox{};
    box.left = -1;
    for (int c = 0; c < glyph.width; ++c) {
        // Column 10 is bit 5 of byte 1.
        if (columns[c / 8] >> (7 - c % 8) & 1) {
            if (box.left < 0)
                box.left = c;
            box.right = c;
        }
    }
    return box;
}

LineMetrics TableLineMetrics(const GlyphTable &table) {
    LineMetrics metrics;
    metrics.height = std::max(table.height, table.asciiHeight);
    int lowest = -1;
    for (const TableGlyph &glyph : table.ascii) {
        const bool standsOnBaseline = (glyph.ch >= U'A' && glyph.ch <= U'Z') || (glyph.ch >= U'0' && glyph.ch <= U'9');
        if (standsOnBaseline)
            lowest = std::max(lowest, GlyphInkBox(glyph.glyph).bottom);
    }
    // Rows count from 0: lowest ink in row 13 of a 16-row line gives ascent 14, descent 2.
    metrics.ascent = lowest >= 0 ? lowest + 1 : metrics.height;
    metrics.descent = metrics.height - metrics.ascent;
    return metrics;
}

} // namespace tavelin
