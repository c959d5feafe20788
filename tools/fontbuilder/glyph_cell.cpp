/*
 * Places glyph bitmaps in square one-bit cells and does the size arithmetic of their records.
 * ChooseBaseline weighs many glyphs to settle one row, PlaceGlyph turns such a row and one glyph's
 * metrics into a top-left position, and DrawIntoRecord sets the bits there. ExtendStrokesToEdges
 * works on a record already drawn. Nothing is kept between calls, and bits are only ever set, not
 * cleared.
 */
#include "glyph_cell.h"

#include <algorithm>

#include "font/glyph_lookup.h"

namespace tavelin::fontbuilder {

bool GlyphBitmap::blank() const {
    return std::ranges::none_of(ink, [](std::uint8_t pixel) { return pixel != 0; });
}

int BytesPerRow(int size) {
    return (size + 7) / 8;
}

int RecordSize(int size) {
    // 12 gives 2 * 12 = 24 bytes, 16 gives 32 and 24 gives 72.
    return BytesPerRow(size) * size;
}

std::size_t FontFileSize(int size) {
    return std::size_t(kGb2312CodeCount) * RecordSize(size);
}

namespace {

// The start of a span of length extent in [0, cellSize), moved inside when it sticks out and fits.
int Fit(int start, int extent, int cellSize) {
    // An extent of 19 in a cell of 16 starts at -1, losing one pixel before the cell and two after
    // it. This case must not reach std::clamp, whose upper bound would be below its lower one.
    if (extent > cellSize)
        return (cellSize - extent) / 2;
    return std::clamp(start, 0, cellSize - extent);
}

} // namespace

Placement PlaceGlyph(const GlyphBitmap &glyph, int cellSize, int baseline, bool clipInstead) {
    // A glyph without a positive advance is centred by its bitmap width.
    const int advance = glyph.advance > 0 ? glyph.advance : glyph.width;
    // In a 16-pixel cell with baseline 14, a glyph with advance 14, left 1 and top 13 lands at x =
    // 1 + 1 = 2 and y = 1.
    Placement placement{(cellSize - advance) / 2 + glyph.left, baseline - glyph.top};
    if (!clipInstead) {
        placement.x = Fit(placement.x, glyph.width, cellSize);
        placement.y = Fit(placement.y, glyph.height, cellSize);
    }
    return placement;
}

void DrawIntoRecord(const GlyphBitmap &glyph, Placement placement, int size, std::span<std::uint8_t> record) {
    const int bytesPerRow = BytesPerRow(size);
    for (int y = 0; y < glyph.height; ++y) {
        const int row = placement.y + y;
        if (row < 0 || row >= size)
            continue;
        for (int x = 0; x < glyph.width; ++x) {
            const int column = placement.x + x;
            if (column < 0 || column >= size || !glyph.inked(x, y))
                continue;
            // Column 13 is bit 0x04 of the row's second byte.
            record[std::size_t(row) * bytesPerRow + column / 8] |= std::uint8_t(0x80 >> (column % 8));
        }
    }
}

void ExtendStrokesToEdges(int size, std::span<std::uint8_t> record) {
    const int bytesPerRow = BytesPerRow(size);
    const auto inked = [&](int row, int column) {
        return (record[std::size_t(row) * bytesPerRow + column / 8] & (0x80 >> (column % 8))) != 0;
    };
    const auto ink = [&](int row, int column) {
        record[std::size_t(row) * bytesPerRow + column / 8] |= std::uint8_t(0x80 >> (column % 8));
    };
    const auto rowEmpty = [&](int row) {
        for (int column = 0; column < size; ++column) {
            if (inked(row, column))
                return false;
        }
        return true;
    };
    const auto columnEmpty = [&](int column) {
        for (int row = 0; row < size; ++row) {
            if (inked(row, column))
                return false;
        }
        return true;
    };
    // {edge, the line next to it}: copy the strokes that end one pixel short of the edge.
    for (const auto &[edge, inner] : {std::pair{0, 1}, {size - 1, size - 2}}) {
        // Only an entirely empty edge is filled, so a glyph that already reaches it stays as
        // drawn. The cell must be at least 2 pixels wide for inner to lie inside it.
        if (rowEmpty(edge) && !rowEmpty(inner)) {
            for (int column = 0; column < size; ++column) {
                if (inked(inner, column))
                    ink(edge, column);
            }
        }
        // Runs after the row step, so pixels just added to the edge row are carried on into the
        // corner.
        if (columnEmpty(edge) && !columnEmpty(inner)) {
            for (int row = 0; row < size; ++row) {
                if (inked(row, inner))
                    ink(row, edge);
            }
        }
    }
}

int ChooseBaseline(std::span<const GlyphBitmap *const> glyphs, int cellSize, int fallback) {
    if (glyphs.empty())
        return std::clamp(fallback, 0, cellSize);
    long fewest = -1;
    int first = 0;
    int last = 0;
    for (int baseline = 0; baseline <= cellSize; ++baseline) {
        const long overflow = std::ranges::count_if(glyphs, [&](const GlyphBitmap *glyph) {
            const int top = baseline - glyph->top;
            return top < 0 || top + glyph->height > cellSize;
        });
        if (fewest < 0 || overflow < fewest) {
            fewest = overflow;
            first = last = baseline;
        } else if (overflow == fewest) {
            last = baseline;
        }
    }
    // With a 16-row cell and glyphs of top 13 and height 15, rows 13 and 14 both fit; the halved
    // difference rounds down to 0 and gives 13, leaving the spare row at the bottom.
    return first + (last - first) / 2;
}

} // namespace tavelin::fontbuilder
