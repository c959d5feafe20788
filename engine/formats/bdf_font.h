#pragma once
// A glyph table as a BDF 2.1 bitmap font, indexed by Unicode (ISO10646-1), for bdfconv, FreeType, X11
// and the other tools that read BDF. Each glyph keeps its whole cell, so the cell is read back exactly.

#include <string>

#include "formats/glyph_table.h"

namespace tavelin {

void AppendBdfFont(const GlyphTable &table, std::string &out);

} // namespace tavelin
