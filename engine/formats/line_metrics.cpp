#include "formats/line_metrics.h"

#include <algorithm>

namespace tavelin {

InkBox GlyphInkBox(const Glyph &glyph) {
    InkBox box{glyph.height, -1, glyph.width, -1};
    for (int r = 0; r < glyph.height; ++r) {
        for (int c = 0; c < glyph.width; ++c) {
            if (!glyph.pixel(r, c))
                continue;
            box.top = std::min(box.top, r);
            box.bottom = std::max(box.bottom, r);
            box.left = std::min(box.left, c);
            box.right = std::max(box.right, c);
        }
    }
    return box.empty() ? InkBox{} : box;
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
    metrics.ascent = lowest >= 0 ? lowest + 1 : metrics.height;
    metrics.descent = metrics.height - metrics.ascent;
    return metrics;
}

} // namespace tavelin
