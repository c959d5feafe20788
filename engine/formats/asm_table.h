#pragma once
// A glyph table as assembler: a label a glyph, "DB" lines in the window's number style (0A5h), and the
// sorted index as "DW" (or "DD") lines.

#include <string>

#include "formats/glyph_table.h"

namespace tavelin {

void AppendAsmTable(const GlyphTable &table, std::string &out);

} // namespace tavelin
