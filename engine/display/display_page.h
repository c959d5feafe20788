#pragma once
// A string laid out on a W×H dot-matrix display as firmware draws it: hanzi in the font's cell, printable
// ASCII half-width from the companion file, left to right from a start point, wrapping before the right
// edge back to the start column (between hanzi, after the spaces of Latin text, inside a word only when
// it is wider than the display; as TextMeasure::Fit), a line one cell high.

#include <string>
#include <string_view>
#include <vector>

#include "font/glyph.h"
#include "font/glyph_source.h"

namespace tavelin {

struct DisplayOptions {
    int width = 128;
    int height = 64;
    int x = 0; // where the first character's top left pixel goes
    int y = 0;
};

struct DisplayPage {
    Glyph pixels;                  // the whole display, ink set
    std::vector<char32_t> missing; // characters the fonts have not got, drawn as empty boxes; each once
    int clipped = 0;               // characters that start below the display's bottom and are not drawn
    int clippedRight = 0;          // characters that start right of the display's edge and are not drawn
};

// Lays utf8Text out on the display. "\n" starts a new line; other control characters are skipped.
DisplayPage RenderDisplayPage(const GlyphSource &source, std::string_view utf8Text, const DisplayOptions &options);

// The empty box drawn for a missing character: the outline of its cell, one pixel inside it.
Glyph EmptyBox(int width, int height);

} // namespace tavelin
