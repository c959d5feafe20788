#pragma once
// A glyph table as a u8g2 font: the byte array that u8g2_SetFont() takes (u8g2's run-length-encoded
// font format, glyphs in their ink boxes, a jump table into the Unicode part), as a C file and a header.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/glyph_table.h"

namespace tavelin {

struct U8g2Font {
    struct Piece {
        std::size_t offset;     // where in bytes it starts
        char32_t ch = 0;        // the glyph's character ("'温' U+6E29" in the C file), or
        std::string_view label; // what the section is
    };
    std::vector<std::uint8_t> bytes;
    std::vector<Piece> pieces;     // in byte order, for the comments of the C file
    std::vector<char32_t> leftOut; // characters u8g2 cannot hold: past U+FFFF, over 255 pixels, over 255 bytes encoded
    int bitsPerZeroRun = 0, bitsPerOneRun = 0;
};

// Glyphs by Unicode code point whatever the table's index; drawn with the cell's top at y when given
// y + ascent (TableLineMetrics) as u8g2's baseline.
U8g2Font MakeU8g2Font(const GlyphTable &table);

// Why the font cannot stand for the table: the characters u8g2 cannot hold, named; empty when it holds all.
std::string U8g2FontLimit(const U8g2Font &font);

// "const uint8_t NAME[] U8G2_FONT_SECTION("NAME") = {...}"; it includes headerInclude, or u8g2.h.
void AppendU8g2Source(const GlyphTable &table, const U8g2Font &font, std::string_view headerInclude, std::string &out);
void AppendU8g2Header(const GlyphTable &table, const U8g2Font &font, std::string &out);

} // namespace tavelin
