/*
 * Writes the table as one font in Unicode order, whichever code the table itself is indexed by.
 * Both glyph lists are merged through pointers, the widths and line metrics are worked out over
 * the merged list, and the header, properties and glyph bitmaps are then written from them. The
 * header comes first in the format, so its totals must be known before a glyph is written.
 */
#include "formats/bdf_font.h"

#include <algorithm>
#include <cstdio>

#include "formats/line_metrics.h"

namespace tavelin {
namespace {

// A property value in quotes: BDF doubles a quote inside; a line break would end the line.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : c == '\n' || c == '\r' ? std::string(" ") : std::string(1, c);
    return quoted + "\"";
}

} // namespace

void AppendBdfFont(const GlyphTable &table, std::string &out) {
    const LineMetrics line = TableLineMetrics(table);
    std::vector<const TableGlyph *> glyphs;
    for (const auto *list : {&table.ascii, &table.glyphs})
        for (const TableGlyph &glyph : *list)
            glyphs.push_back(&glyph);
    // Sorting the pointers leaves the table's own lists in their index order.
    std::ranges::sort(glyphs, {}, &TableGlyph::ch);

    const int size = line.height;
    const int widest = std::max(table.width, table.asciiWidth);
    long advances = 0;
    for (const TableGlyph *glyph : glyphs)
        advances += glyph->glyph.width;
    // In tenths of a pixel: ten glyphs 8 wide and ten 16 wide give 240 * 10 / 20 = 120. An empty
    // table takes the widest cell, which avoids dividing by zero.
    const long averageWidth = glyphs.empty() ? widest * 10L : advances * 10L / long(glyphs.size());
    const bool oneWidth = std::ranges::all_of(glyphs, [&](const TableGlyph *g) { return g->glyph.width == widest; });
    const char spacing = oneWidth ? 'C' : 'P';
    const std::string family = "Tavelin " + table.name;
    char text[256];

    out += "STARTFONT 2.1\n";
    out += "COMMENT " + table.name + ": made by Tavelin from " + table.fontDescription + " and " +
           table.asciiDescription + "\n";
    if (!table.commandLine.empty()) {
        std::string command = table.commandLine;
        // A line break would end the COMMENT line and leave the rest to be read as a keyword.
        std::ranges::replace(command, '\n', ' ');
        std::ranges::replace(command, '\r', ' ');
        out += "COMMENT " + command + "\n";
    }
    // At 72 dpi a pixel is a point, so the size in tenths of a point is size * 10.
    std::snprintf(text, sizeof text, "FONT -Tavelin-%s-Medium-R-Normal--%d-%d-72-72-%c-%ld-ISO10646-1\n",
                  table.name.c_str(), size, size * 10, spacing, averageWidth);
    out += text;
    std::snprintf(text, sizeof text, "SIZE %d 72 72\nFONTBOUNDINGBOX %d %d 0 %d\n", size, widest, size, -line.descent);
    out += text;
    // The number must match the properties written below, DEFAULT_CHAR included; change it when
    // adding or removing one.
    out += "STARTPROPERTIES 17\n";
    out += "FOUNDRY \"Tavelin\"\nFAMILY_NAME " + Quoted(family) + "\n";
    out += "WEIGHT_NAME \"Medium\"\nSLANT \"R\"\nSETWIDTH_NAME \"Normal\"\nADD_STYLE_NAME \"\"\n";
    std::snprintf(text, sizeof text,
                  "PIXEL_SIZE %d\nPOINT_SIZE %d\nRESOLUTION_X 72\nRESOLUTION_Y 72\nSPACING \"%c\"\n"
                  "AVERAGE_WIDTH %ld\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n"
                  "FONT_ASCENT %d\nFONT_DESCENT %d\nDEFAULT_CHAR 32\nENDPROPERTIES\n",
                  size, size * 10, spacing, averageWidth, line.ascent, line.descent);
    out += text;
    out += "CHARS " + std::to_string(glyphs.size()) + "\n";

    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const TableGlyph *entry : glyphs) {
        const Glyph &glyph = entry->glyph;
        // SWIDTH is in thousandths of the font size: 8 pixels in a 16-pixel line give 500. The
        // last BBX number sets the cell's top at the ascent, so ascent 14 and height 16 start it 2
        // pixels below the baseline.
        std::snprintf(text, sizeof text,
                      "STARTCHAR uni%04X\nENCODING %u\nSWIDTH %d 0\nDWIDTH %d 0\nBBX %d %d 0 %d\nBITMAP\n",
                      unsigned(entry->ch), unsigned(entry->ch), size ? glyph.width * 1000 / size : 0, glyph.width,
                      glyph.width, glyph.height, line.ascent - glyph.height);
        out += text;
        const int rowBytes = glyph.rowBytes();
        for (int r = 0; r < glyph.height; ++r) {
            for (int b = 0; b < rowBytes; ++b) {
                // The pixels come from the glyph's rows, not the entry's bytes field. Rows are
                // whole bytes, so a 12-pixel row takes four hex digits.
                const std::uint8_t byte = glyph.rows[std::size_t(r * rowBytes + b)];
                out += kHex[byte >> 4];
                out += kHex[byte & 15];
            }
            out += '\n';
        }
        out += "ENDCHAR\n";
    }
    out += "ENDFONT\n";
}

} // namespace tavelin
