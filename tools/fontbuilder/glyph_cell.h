#pragma once
// Glyph bitmaps and how they are placed into the cells of a font file's records.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tavelin::fontbuilder {

// One rendered glyph, positioned as FreeType reports it: left is the distance from the pen position to
// the bitmap's left column, top the number of rows from the bitmap's top row down to the baseline.
struct GlyphBitmap {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int advance = 0;               // horizontal advance in pixels
    std::vector<std::uint8_t> ink; // width * height, row by row, 1 = inked

    bool inked(int x, int y) const { return ink[std::size_t(y) * width + x] != 0; }
    bool blank() const;
};

// Record layout of a font file of glyphs size x size pixels (12, 16 or 24): rows top to bottom,
// bit 7 of each byte the leftmost pixel; a 12-pixel row takes two bytes, its last four bits zero.
int BytesPerRow(int size);
int RecordSize(int size);
std::size_t FontFileSize(int size); // 87 zones of 94 records

// Where a glyph's top-left pixel lands in its cell.
struct Placement {
    int x = 0;
    int y = 0;
};

// Puts the glyph's baseline at row baseline and centres its advance in the cell. A glyph that would
// stick out is moved back inside (a box-drawing glyph is not: it is clipped, so its lines reach the
// cell's edges); one larger than the cell is centred and clipped.
Placement PlaceGlyph(const GlyphBitmap &glyph, int cellSize, int baseline, bool clipInstead);

// Draws the glyph at placement into a zeroed record of a size-pixel font, dropping what falls outside.
void DrawIntoRecord(const GlyphBitmap &glyph, Placement placement, int size, std::span<std::uint8_t> record);

// Box-drawing glyphs a pixel short of their cell's edge (some bitmap fonts draw them 11 rows high in
// a 12-row cell) would leave gaps between cells: their strokes are continued to that edge.
void ExtendStrokesToEdges(int size, std::span<std::uint8_t> record);

// The baseline row (0..cellSize) that leaves the fewest of these glyphs (the hanzi of a font) sticking
// out of the cell; of a run of equally good rows the middle one, rounded up the cell, so that a spare
// row goes to the bottom as in the classic files. fallback when there are no glyphs.
int ChooseBaseline(std::span<const GlyphBitmap *const> glyphs, int cellSize, int fallback);

} // namespace tavelin::fontbuilder
