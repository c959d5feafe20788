/*
 * Writes the glyph bytes back to back without any index, and separately the C source that finds
 * them by offset.
 */
#include "formats/bin_table.h"

#include "formats/c_table.h"

namespace tavelin {

void AppendBinTable(const GlyphTable &table, std::string &out) {
    // The index relies on this order: with 100 full-width glyphs of 32 bytes, the ASCII records
    // start at offset 3200.
    for (const auto *glyphs : {&table.glyphs, &table.ascii}) {
        for (const TableGlyph &glyph : *glyphs)
            out.append(glyph.bytes.begin(), glyph.bytes.end());
    }
}

void AppendBinIndex(const GlyphTable &table, std::string_view headerInclude, std::string &out) {
    out += "/*\n";
    AppendTableHeading(table, " * ", "index of the binary records", out);
    out += " *\n * The records: the full-width glyphs in code order, then the ASCII glyphs in code order,\n"
           " * nothing else. The lookups give a glyph's byte offset in them.\n */\n\n";
    // An included header must declare the Offset lookups too, or its return types will clash with
    // the definitions below.
    if (!headerInclude.empty())
        out += "#include \"" + std::string(headerInclude) + "\"\n";
    else
        AppendCDeclarations(table, CLookup::Offset, out);
    out += '\n';
    AppendCIndex(table, CLookup::Offset, out);
}

} // namespace tavelin
