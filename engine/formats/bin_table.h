#pragma once
// A glyph table as raw records (the full-width glyphs in index order, then the half-width ones, nothing
// else), and its index as a small C file whose lookups give a glyph's byte offset in the records.

#include <string>
#include <string_view>

#include "formats/glyph_table.h"

namespace tavelin {

void AppendBinTable(const GlyphTable &table, std::string &out);
// The index; it includes headerInclude, or declares everything itself when that is empty.
void AppendBinIndex(const GlyphTable &table, std::string_view headerInclude, std::string &out);

} // namespace tavelin
