/*
 * Writes a glyph table as assembler text in one pass: heading, counts, the two code lists, then
 * the two glyph blocks. Codes and glyphs are written from the same vectors in the same order, and
 * that alone ties the k-th code to the k-th glyph, so neither may be sorted or filtered by itself.
 */
#include "formats/asm_table.h"

#include <cstdio>

#include "formats/c_table.h"
#include "glyph_texts/hex_text.h"

namespace tavelin {

namespace {

constexpr std::size_t kBytesPerLine = 8;
constexpr std::size_t kCodesPerLine = 8;

// A number in the window's assembler style: hex digits with "h", a leading 0 before a letter (0CEC2h).
std::string AsmNumber(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", unsigned(value));
    return (text[0] >= 'A' ? "0" : "") + std::string(text) + "h";
}

// Codes are padded to four digits, so code 41h in a table named font gets the label font_0041.
std::string Label(const GlyphTable &table, const TableGlyph &glyph) {
    char code[16];
    std::snprintf(code, sizeof code, "%04X", unsigned(glyph.code));
    return table.name + "_" + code;
}

void AppendGlyphs(const GlyphTable &table, const std::vector<TableGlyph> &glyphs, std::string &out) {
    for (const TableGlyph &glyph : glyphs) {
        out += "; " + GlyphLabel(table, glyph) + "\n";
        AppendGlyphPicture(glyph.glyph, ";   ", out);
        out += Label(table, glyph) + ":\n";
        for (std::size_t i = 0; i < glyph.bytes.size(); ++i) {
            // A line opens with DB at every eighth byte and closes after its eighth or the glyph's
            // last byte, so 24 bytes give three full lines and no empty one.
            out += i % kBytesPerLine == 0 ? "        DB " : ",";
            out += AsmFieldOf(glyph.bytes[i]);
            out += 'h';
            if (i % kBytesPerLine == kBytesPerLine - 1 || i + 1 == glyph.bytes.size())
                out += '\n';
        }
    }
}

// An empty list writes nothing, which leaves the label before it without data.
void AppendCodes(const std::vector<TableGlyph> &glyphs, std::string_view directive, std::string &out) {
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        out += i % kCodesPerLine == 0 ? "        " + std::string(directive) + " " : ", ";
        out += AsmNumber(glyphs[i].code);
        if (i % kCodesPerLine == kCodesPerLine - 1 || i + 1 == glyphs.size())
            out += '\n';
    }
}

} // namespace

void AppendAsmTable(const GlyphTable &table, std::string &out) {
    AppendTableHeading(table, "; ", "assembler", out);
    out += ";\n; " + table.name + "_codes holds the sorted codes (DW, or DD past FFFFh); the glyph of the k-th code\n"
           "; starts at " + table.name + "_glyphs + k * " + std::to_string(table.glyphBytes()) + ", an ASCII glyph at " +
           table.name + "_ascii + k * " + std::to_string(table.asciiBytes()) + ".\n\n";
    out += table.name + "_count EQU " + std::to_string(table.glyphs.size()) + "\n";
    out += table.name + "_ascii_count EQU " + std::to_string(table.ascii.size()) + "\n\n";
    // The codes are sorted, so the last one is the largest. A single code past FFFFh widens the
    // whole list, because a search needs entries of equal size.
    const bool wide = !table.glyphs.empty() && table.glyphs.back().code > 0xFFFF;
    out += table.name + "_codes:\n";
    AppendCodes(table.glyphs, wide ? "DD" : "DW", out);
    out += table.name + "_ascii_codes:\n";
    // Half-width ASCII codes end at 7Eh, so a byte holds each.
    AppendCodes(table.ascii, "DB", out);
    out += '\n' + table.name + "_glyphs:\n";
    AppendGlyphs(table, table.glyphs, out);
    out += '\n' + table.name + "_ascii:\n";
    AppendGlyphs(table, table.ascii, out);
}

} // namespace tavelin
