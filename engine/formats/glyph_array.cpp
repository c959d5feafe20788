/*
 * Writes one already encoded glyph as a C array under a comment that shows its pixels, taking the
 * picture from the glyph's pixels and the array from its bytes, without converting between the
 * two.
 */
#include "formats/glyph_array.h"

#include <cstdio>

#include "text/utf8.h"

namespace tavelin {
namespace {

constexpr std::size_t kBytesPerLine = 16;

std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, unsigned(value));
    return text;
}

} // namespace

// The width is a minimum, so a code above U+FFFF keeps all its digits: U+1F600 gives glyph_1F600.
std::string GlyphArrayName(char32_t ch) {
    return "glyph_" + Hex(std::uint32_t(ch), ch > 0xFF ? 4 : 2);
}

void AppendGlyphArray(const TableGlyph &glyph, Layout layout, std::string &out) {
    const Glyph &g = glyph.glyph;
    // "*/" cannot occur: the character is one code point and the rest is ours.
    const std::string shown = glyph.ch == U'*' || glyph.ch == U'/' ? std::string(" ") : Utf8(glyph.ch);
    out += "/* " + shown + " U+" + Hex(std::uint32_t(glyph.ch), 4) + ", " + std::to_string(g.width) + "x" +
           std::to_string(g.height) + ", " + DescribeLayout(layout) + "\n";
    for (int r = 0; r < g.height; ++r) {
        out += "   ";
        for (int c = 0; c < g.width; ++c)
            out += g.pixel(r, c) ? "■" : "□";
        out += '\n';
    }
    out += " */\nstatic const unsigned char " + GlyphArrayName(glyph.ch) + "[" + std::to_string(glyph.bytes.size()) +
           "] = {";
    // The break comes before bytes 0, 16, 32 and so on, so 32 bytes fill two lines; C allows the
    // comma after the last.
    for (std::size_t i = 0; i < glyph.bytes.size(); ++i) {
        out += i % kBytesPerLine == 0 ? "\n    " : " ";
        out += "0x" + Hex(glyph.bytes[i], 2) + ",";
    }
    out += "\n};\n";
}

} // namespace tavelin
