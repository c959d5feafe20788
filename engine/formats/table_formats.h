#pragma once
// Every firmware table format, in the order "tavelin-cli table --help", the manual page and the window
// list them. A format is a writer file in this folder and one entry in table_formats.cpp.

#include <optional>
#include <span>
#include <string_view>

#include "formats/glyph_table.h"

namespace tavelin {

struct TableFormatSpec {
    TableFormat format;
    std::string_view word;        // "--format WORD"
    std::string_view meaning;     // one line of --help
    std::string_view chineseName; // beside the word in the window's list; may be empty
    std::string_view suffix;      // of the main file: ".c"
    std::string_view companion;   // "index": the format has an index file beside it (TableOutput::indexFile)
    // Fills output.text, output.declarations (and output.indexFile when the format has a companion).
    void (*write)(const GlyphTable &table, const TableSettings &settings, TableOutput &output);
    bool binary = false;      // output.text is bytes, not text: never to a terminal, and the window previews a summary
    bool layoutBytes = false; // the writer takes each glyph's bytes in the table's layout (TableGlyph::bytes)
};

std::span<const TableFormatSpec> TableFormats();
const TableFormatSpec &FormatSpec(TableFormat format);

} // namespace tavelin
