#pragma once
// Where the baseline runs through a table's line of text, for the formats that place glyphs by it
// (u8g2 fonts, BDF): a line is as high as the taller of the two cells, both cells start at its top.

#include "formats/glyph_table.h"

namespace tavelin {

struct LineMetrics {
    int height = 0;  // rows of a line
    int ascent = 0;  // rows above the baseline
    int descent = 0; // rows below it
};

// The baseline is the row under the lowest ink of the table's capitals and digits, so that "g" and
// "，" hang below it; with none of those in the table it is the line's bottom.
LineMetrics TableLineMetrics(const GlyphTable &table);

// The ink's extent in a glyph: rows [top, bottom] and columns [left, right]; empty for a blank glyph.
struct InkBox {
    int top = 0, bottom = -1, left = 0, right = -1;
    bool empty() const { return bottom < top; }
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};
InkBox GlyphInkBox(const Glyph &glyph);

} // namespace tavelin
