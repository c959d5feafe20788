#pragma once
// A glyph table as C99 (that also compiles as C++): the glyph bytes, one comment a glyph with its
// picture, the sorted index and a binary-search lookup, with a UTF-8 (or GB2312) decoder.

#include <string>
#include <string_view>

#include "formats/glyph_table.h"

namespace tavelin {

// The .c file; it includes headerInclude, or declares everything itself when that is empty.
void AppendCTable(const GlyphTable &table, std::string_view headerInclude, std::string &out);
// What a generated lookup returns: a pointer to the glyph's bytes (the C table), or the glyph's byte
// offset in the records, -1 when absent (the index of a binary table); None for tables the C code does
// not look up itself (the assembler's), whose header gives only the sizes and counts.
enum class CLookup { Pointer, Offset, None };

// The header that declares what the .c file (or the index) defines.
void AppendCHeader(const GlyphTable &table, CLookup lookup, std::string &out);

// Pieces the other writers share: the comment block naming what made the table (each line starting
// with prefix), a glyph's picture lines, and a glyph's label.
void AppendTableHeading(const GlyphTable &table, std::string_view prefix, std::string_view format, std::string &out);
void AppendGlyphPicture(const Glyph &glyph, std::string_view prefix, std::string &out);
// "'温' U+6E29" or "'温' GB2312 CEC2"
std::string GlyphLabel(const GlyphTable &table, const TableGlyph &glyph);

// The macros, the array and function declarations, inside extern "C" for C++ callers.
void AppendCDeclarations(const GlyphTable &table, CLookup lookup, std::string &out);
// The sorted code arrays, the lookups (NAME_find, NAME_find_ascii) and the decoder of the table's
// index (NAME_next_utf8 or NAME_next_gb2312).
void AppendCIndex(const GlyphTable &table, CLookup lookup, std::string &out);

} // namespace tavelin
