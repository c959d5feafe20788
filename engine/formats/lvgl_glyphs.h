#pragma once
// A glyph table as LVGL's text fonts hold it, shared by the C writer and the binary writer: glyphs by
// glyph id (0 reserved for "none") in code point order, 1 bit per pixel, and the cmaps that map code
// points to glyph ids.

#include <cstdint>
#include <string>
#include <vector>

#include "formats/glyph_table.h"
#include "layout/packed_bits.h"

namespace tavelin {

// LVGL's own numbers for the two cmap kinds used here (the C enum and the binary format agree).
enum class LvglCmapType : std::uint8_t { Format0Tiny = 2, SparseTiny = 3 };

struct LvglGlyph {
    char32_t ch = 0;
    int advance = 0;                  // whole pixels
    PixelBox box;                     // in the glyph's cell, y down from the cell's top
    int offsetX = 0;                  // LVGL's ofs_x: the box's left from the pen
    int offsetY = 0;                  // LVGL's ofs_y: the box's bottom above the base line
    std::vector<std::uint8_t> bitmap; // LVGL's packed rows of the box
    const TableGlyph *source = nullptr;
};

struct LvglCmap {
    std::uint32_t rangeStart = 0;
    std::uint32_t rangeLength = 0; // code points from rangeStart that this cmap answers for
    std::uint32_t glyphIdStart = 0;
    std::vector<std::uint16_t> codeOffsets; // SparseTiny: code points less rangeStart, ascending
    LvglCmapType type = LvglCmapType::Format0Tiny;
};

struct LvglFont {
    int lineHeight = 0;
    int baseLine = 0; // rows from the line's bottom to the base line
    int underlinePosition = -1;
    int underlineThickness = 1;
    std::vector<LvglGlyph> glyphs; // glyph id k + 1 is glyphs[k]
    std::vector<LvglCmap> cmaps;
    std::size_t bitmapBytes = 0;
};

// Whole cells keep every glyph the same box, so a label lines up exactly as a dot-matrix display draws
// it; cropping stores only each glyph's ink box (blank glyphs store nothing).
enum class LvglGlyphBox { Cell, Ink };

// The font of the table's glyphs, full-width and half-width alike, each top-aligned in a line one
// full-width cell high.
LvglFont MakeLvglFont(const GlyphTable &table, LvglGlyphBox boxes);

// The base line of a cell height: rows below it hold descenders (2 of 16).
int LvglBaseLine(int cellHeight);

} // namespace tavelin
