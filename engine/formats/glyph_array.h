#pragma once
// One glyph as a C array of its own, to paste into a firmware source: named after its character's code,
// so that the arrays of several characters compile side by side, with its ■/□ picture in a comment.
// The array reader reads it back (a name, then the bytes).

#include <string>

#include "formats/glyph_table.h"

namespace tavelin {

// "glyph_6E29" for 温, "glyph_41" for A: the character's Unicode code in hex.
std::string GlyphArrayName(char32_t ch);

// "/* 温 U+6E29, 16x16, rows, msb-first, positive" and the picture, then
// "static const unsigned char glyph_6E29[32] = { 0x.., ... };". glyph.bytes are in layout.
void AppendGlyphArray(const TableGlyph &glyph, Layout layout, std::string &out);

} // namespace tavelin
