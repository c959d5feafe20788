/*
 * Turns a font described in plain structs into BDF text, so that a test can state a glyph as a
 * drawing. BdfText writes the header from BdfFont's numbers, then one STARTCHAR block for each
 * glyph in list order, and WriteBdf puts that text in a file. Encodings, sizes and offsets go out
 * as given, so the caller keeps them consistent.
 */
#pragma once
// Tiny BDF fonts written by the tests, with glyphs drawn as rows of '#' and '.'.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavelin::testing {

struct BdfGlyph {
    unsigned encoding;             // the character code in the font's registry
    int xOffset = 0;               // left of the bitmap from the pen position
    int yOffset = 0;               // bottom of the bitmap from the baseline (negative: below)
    std::vector<std::string> rows; // top to bottom, '#' = ink
    int advance = 0;               // 0: the font's pixel size
};

struct BdfFont {
    int pixelSize = 12;
    int ascent = 10;
    int descent = 2;
    std::string registry = "ISO10646";
    std::string encoding = "1";
    std::vector<BdfGlyph> glyphs;
};

inline std::string BdfText(const BdfFont &font) {
    std::string text = "STARTFONT 2.1\nFONT -test-fixture-medium-r-normal--" + std::to_string(font.pixelSize) +
                       "-120-75-75-c-" + std::to_string(font.pixelSize * 10) + "-" + font.registry + "-" +
                       font.encoding + "\nSIZE " + std::to_string(font.pixelSize) + " 75 75\n";
    text += "FONTBOUNDINGBOX " + std::to_string(font.pixelSize) + " " + std::to_string(font.ascent + font.descent) +
            " 0 " + std::to_string(-font.descent) + "\n";
    // The 6 must equal the number of property lines that follow before ENDPROPERTIES; adding a
    // property means raising it.
    text += "STARTPROPERTIES 6\nFAMILY_NAME \"Fixture\"\nPIXEL_SIZE " + std::to_string(font.pixelSize) +
            "\nFONT_ASCENT " + std::to_string(font.ascent) + "\nFONT_DESCENT " + std::to_string(font.descent) +
            "\nCHARSET_REGISTRY \"" + font.registry + "\"\nCHARSET_ENCODING \"" + font.encoding + "\"\nENDPROPERTIES\n";
    text += "CHARS " + std::to_string(font.glyphs.size()) + "\n";
    for (const BdfGlyph &glyph : font.glyphs) {
        // The first row alone sets the BBX width, so a glyph's rows must all be equally long. With
        // no rows the box is 0 by 0 and no data follows BITMAP.
        const int width = glyph.rows.empty() ? 0 : int(glyph.rows.front().size());
        const int advance = glyph.advance ? glyph.advance : font.pixelSize;
        text += "STARTCHAR U" + std::to_string(glyph.encoding) + "\nENCODING " + std::to_string(glyph.encoding) +
                "\nSWIDTH 1000 0\nDWIDTH " + std::to_string(advance) + " 0\nBBX " + std::to_string(width) + " " +
                std::to_string(glyph.rows.size()) + " " + std::to_string(glyph.xOffset) + " " +
                std::to_string(glyph.yOffset) + "\nBITMAP\n";
        for (const std::string &row : glyph.rows) {
            std::vector<unsigned> bytes((row.size() + 7) / 8, 0);
            for (std::size_t x = 0; x < row.size(); ++x) {
                // The leftmost pixel is the top bit, and a row is padded with zeros to whole
                // bytes: the 10-pixel row #........# sets 0x80 in byte 0 and 0x40 in byte 1, and
                // prints as 8040.
                if (row[x] == '#')
                    bytes[x / 8] |= 0x80u >> (x % 8);
            }
            for (const unsigned byte : bytes) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02X", byte);
                text += hex;
            }
            text += "\n";
        }
        text += "ENDCHAR\n";
    }
    return text + "ENDFONT\n";
}

inline void WriteBdf(const std::filesystem::path &path, const BdfFont &font) {
    std::ofstream(path, std::ios::binary) << BdfText(font);
}

} // namespace tavelin::testing
