#pragma once
// Checking a pasted glyph array: the picture of each glyph in a chosen cell and layout, or the fonts
// and layouts in which each glyph is found. The command line and the window print the same text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/array_text.h"
#include "check/glyph_identify.h"
#include "layout/layout.h"

namespace tavelin {

// The cell the bytes of one glyph fill, and their layout.
struct ArrayCell {
    int width = 16;
    int height = 16;
    Layout layout;
};

struct ArrayCheck {
    std::optional<ArrayTextError> error; // the text could not be read
    std::string report;                  // a heading and a picture per glyph, "\n" line ends
    int glyphs = 0;
    int unidentified = 0; // glyphs Identify found in no font
    bool wholePieces =
        false; // IdentifyArrayPreferring: not whole glyphs of the chosen cell, pieces searched as they are
};

// The ■/□ picture of a glyph, one line per pixel row, "\n" line ends.
std::string GlyphPicture(const Glyph &glyph);

// Each glyph of the text (cut by the cell's byte count) as the cell and layout show it.
ArrayCheck DecodeArray(std::string_view text, const ArrayCell &cell);

// Each glyph of the text (cut by the cell's byte count when a cell is given, else as the text
// separates them) with every font and layout it is found in, and its picture under the first. With no
// cell, a piece found nowhere is cut by the first glyph size of the catalogue's and ASCII cells, in any
// layout and the largest first, under which every glyph is found.
ArrayCheck IdentifyArray(std::string_view text, const GlyphIdentifier &identifier,
                         const std::optional<ArrayCell> &cell = std::nullopt);

// The cells of the catalogue's fonts and ASCII companions whose glyphs in layout make every piece of the
// text whole, the largest first; none when the text cannot be read.
std::vector<ArrayCell> CellsFitting(std::string_view text, Layout layout);

// As IdentifyArray, the chosen cell and layout first: the text is cut into glyphs of the chosen cell's
// byte count, and each glyph's matches in that cell and layout come before the rest. Only when the text
// is not whole glyphs of that cell is each piece searched as it stands (wholePieces says so).
ArrayCheck IdentifyArrayPreferring(std::string_view text, const GlyphIdentifier &identifier, const ArrayCell &chosen);

} // namespace tavelin
