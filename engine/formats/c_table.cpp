#include "formats/c_table.h"

#include <algorithm>
#include <cstdio>

#include "text/utf8.h"

namespace tavelin {

namespace {

constexpr int kBytesPerLine = 16;
constexpr int kCodesPerLine = 8;

// Text for inside a C comment: no "/*" or "*/" can start or end it early.
std::string CommentSafe(std::string_view text) {
    std::string safe;
    for (std::size_t i = 0; i < text.size(); ++i) {
        safe += text[i];
        if ((text[i] == '*' || text[i] == '/') && i + 1 < text.size() && text[i + 1] == (text[i] == '*' ? '/' : '*'))
            safe += ' ';
    }
    return safe;
}

std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, unsigned(value));
    return text;
}

std::string Upper(std::string_view name) {
    std::string upper(name);
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return upper;
}

std::uint32_t LargestCode(const std::vector<TableGlyph> &glyphs) {
    return glyphs.empty() ? 0 : glyphs.back().code;
}

// unsigned short where every code fits 16 bits, which they do for GB2312 and the Unicode BMP.
std::string_view CodeType(const GlyphTable &table) {
    return LargestCode(table.glyphs) <= 0xFFFF ? "unsigned short" : "unsigned long";
}

void AppendBytes(std::span<const std::uint8_t> bytes, std::string_view indent, std::string &out) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Written in place: this runs for every byte of tables of thousands of glyphs.
    const std::size_t lines = (bytes.size() + kBytesPerLine - 1) / kBytesPerLine;
    const std::size_t start = out.size();
    out.resize(start + bytes.size() * 6 + lines * (indent.size() + 2) + 4);
    char *p = out.data() + start;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % kBytesPerLine == 0) {
            if (i != 0) {
                *p++ = ',';
                *p++ = '\n';
            }
            p = std::copy(indent.begin(), indent.end(), p);
            *p++ = i == 0 ? '{' : ' ';
        } else {
            *p++ = ',';
            *p++ = ' ';
        }
        *p++ = '0';
        *p++ = 'x';
        *p++ = kDigits[bytes[i] >> 4];
        *p++ = kDigits[bytes[i] & 15];
    }
    *p++ = '}';
    *p++ = ',';
    *p++ = '\n';
    out.resize(std::size_t(p - out.data()));
}

void AppendGlyphArray(const GlyphTable &table, const std::vector<TableGlyph> &glyphs, std::string_view array,
                      std::size_t bytes, std::string &out) {
    if (!glyphs.empty()) {
        const Glyph &first = glyphs.front().glyph;
        out.reserve(out.size() + glyphs.size() * (64 + bytes * 7 + std::size_t(first.height * (first.width + 8))));
    }
    out += Upper(table.name) + "_STORAGE const unsigned char " + table.name + std::string(array) + "[" +
           std::to_string(glyphs.size()) + "][" + std::to_string(bytes) + "] = {\n";
    for (const TableGlyph &glyph : glyphs) {
        out += "    /* " + GlyphLabel(table, glyph) + "\n";
        AppendGlyphPicture(glyph.glyph, "       ", out);
        out += "     */\n";
        AppendBytes(glyph.bytes, "    ", out);
    }
    out += "};\n\n";
}

void AppendCodeArray(const GlyphTable &table, const std::vector<TableGlyph> &glyphs, std::string_view type,
                     std::string_view name, std::string &out) {
    out += Upper(table.name) + "_STORAGE const " + std::string(type) + " " + std::string(name) + "[" +
           std::to_string(glyphs.size()) + "] = {";
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        out += i % kCodesPerLine == 0 ? "\n    " : " ";
        out += "0x" + Hex(glyphs[i].code, glyphs[i].code > 0xFF ? 4 : 2) + ",";
    }
    out += "\n};\n\n";
}

// A lookup by binary search over a sorted code array.
void AppendFind(const GlyphTable &table, CLookup lookup, std::string_view function, std::string_view codes,
                std::string_view read, std::string_view glyphs, std::string_view count, std::size_t entries,
                std::string_view offsetBase, std::string_view glyphBytes, std::string &out) {
    const std::string result = lookup == CLookup::Pointer ? "const unsigned char *" : "long ";
    out += result + table.name + std::string(function) + "(unsigned long code)\n{\n";
    if (entries == 0) {
        out += "    (void)code;\n    return " + std::string(lookup == CLookup::Pointer ? "0" : "-1") + ";\n}\n\n";
        return;
    }
    out += "    unsigned int low = 0;\n"
           "    unsigned int high = " +
           std::string(count) +
           ";\n"
           "    while (low < high) {\n"
           "        unsigned int middle = low + (high - low) / 2;\n"
           "        if ((unsigned long)" +
           std::string(read) + "(&" + std::string(codes) +
           "[middle]) < code)\n"
           "            low = middle + 1;\n"
           "        else\n"
           "            high = middle;\n"
           "    }\n"
           "    if (low == " +
           std::string(count) + " || (unsigned long)" + std::string(read) + "(&" + std::string(codes) +
           "[low]) != code)\n";
    if (lookup == CLookup::Pointer) {
        out += "        return 0;\n    return " + std::string(glyphs) + "[low];\n}\n\n";
    } else {
        out += "        return -1;\n    return " + std::string(offsetBase) + "(long)low * " + std::string(glyphBytes) +
               ";\n}\n\n";
    }
}

void AppendDecoder(const GlyphTable &table, std::string &out) {
    if (table.index == TableIndex::Unicode) {
        out += "unsigned long " + table.name + "_next_utf8(const char **s)\n{\n";
        out += R"(    const unsigned char *p = (const unsigned char *)*s;
    unsigned long code = p[0];
    int extra;
    int i;
    if (code == 0)
        return 0;
    if (code < 0x80) {
        extra = 0;
    } else if (code >= 0xC2 && code <= 0xDF) {
        extra = 1;
        code &= 0x1F;
    } else if (code >= 0xE0 && code <= 0xEF) {
        extra = 2;
        code &= 0x0F;
    } else if (code >= 0xF0 && code <= 0xF4) {
        extra = 3;
        code &= 0x07;
    } else {
        *s += 1;
        return 0xFFFDUL;
    }
    for (i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            *s += i;
            return 0xFFFDUL;
        }
        code = (code << 6) | (p[i] & 0x3Fu);
    }
    *s += extra + 1;
    return code;
}
)";
    } else {
        out += "unsigned long " + table.name + "_next_gb2312(const char **s)\n{\n";
        out += R"(    const unsigned char *p = (const unsigned char *)*s;
    if (p[0] == 0)
        return 0;
    if (p[0] < 0x81 || p[1] < 0x40) {
        *s += 1;
        return p[0];
    }
    *s += 2;
    return ((unsigned long)p[0] << 8) | p[1];
}
)";
    }
}

} // namespace

std::string GlyphLabel(const GlyphTable &table, const TableGlyph &glyph) {
    std::string label = "'" + CommentSafe(Utf8(glyph.ch)) + "' ";
    if (table.index == TableIndex::Unicode)
        label += "U+" + Hex(glyph.code, 4);
    else
        label += IsHalfWidthAscii(glyph.ch) ? "ASCII " + Hex(glyph.code, 2) : "GB2312 " + Hex(glyph.code, 4);
    if (!glyph.origin.empty()) // drawn from a fallback font, not the table's font
        label += " from " + CommentSafe(glyph.origin);
    return label;
}

void AppendGlyphPicture(const Glyph &glyph, std::string_view prefix, std::string &out) {
    const std::size_t start = out.size();
    out.resize(start + std::size_t(glyph.height) * (prefix.size() + std::size_t(glyph.width) + 1));
    char *p = out.data() + start;
    const int rowBytes = glyph.rowBytes();
    for (int r = 0; r < glyph.height; ++r) {
        p = std::copy(prefix.begin(), prefix.end(), p);
        const std::uint8_t *row = glyph.rows.data() + std::size_t(r * rowBytes);
        for (int c = 0; c < glyph.width; ++c)
            *p++ = (row[c / 8] >> (7 - c % 8) & 1) ? '#' : '.';
        *p++ = '\n';
    }
}

void AppendTableHeading(const GlyphTable &table, std::string_view prefix, std::string_view format, std::string &out) {
    const auto line = [&](std::string_view text) {
        out += prefix;
        out += CommentSafe(text);
        out += '\n';
    };
    line(table.name + ": firmware glyph table (" + std::string(format) + ") made by Tavelin; regenerate it, do not edit");
    if (!table.commandLine.empty())
        line("Made by:  " + table.commandLine);
    line("Font:     " + table.fontDescription + ", " + std::to_string(table.width) + "x" +
         std::to_string(table.height) + " cells, " + std::to_string(table.glyphBytes()) + " bytes a glyph");
    line("ASCII:    " + table.asciiDescription + ", " + std::to_string(table.asciiWidth) + "x" +
         std::to_string(table.asciiHeight) + " cells, " + std::to_string(table.asciiBytes()) + " bytes a glyph");
    line("Layout:   " + DescribeLayout(table.layout));
    line("Index:    " + std::string(table.index == TableIndex::Unicode ? "Unicode code points" : "GB2312 codes (ASCII codes for ASCII)") +
         ", sorted, binary search");
    line("Glyphs:   " + std::to_string(table.glyphs.size()) + " full-width (" +
         std::to_string(table.glyphs.size() * table.glyphBytes()) + " bytes), " + std::to_string(table.ascii.size()) +
         " ASCII (" + std::to_string(table.ascii.size() * table.asciiBytes()) + " bytes)");
}

void AppendCDeclarations(const GlyphTable &table, CLookup lookup, std::string &out) {
    const std::string macro = Upper(table.name);
    const auto define = [&](std::string_view name, std::size_t value) {
        out += "#define " + macro + std::string(name) + " " + std::to_string(value) + "\n";
    };
    define("_WIDTH", std::size_t(table.width));
    define("_HEIGHT", std::size_t(table.height));
    define("_GLYPH_BYTES", table.glyphBytes());
    define("_COUNT", table.glyphs.size());
    define("_ASCII_WIDTH", std::size_t(table.asciiWidth));
    define("_ASCII_HEIGHT", std::size_t(table.asciiHeight));
    define("_ASCII_GLYPH_BYTES", table.asciiBytes());
    define("_ASCII_COUNT", table.ascii.size());
    if (lookup == CLookup::None)
        return;
    // Where the tables live and how the lookups read them: e.g. PROGMEM and pgm_read_byte/pgm_read_word on
    // AVR (whose const data is otherwise copied to RAM), __code on 8051 with SDCC, a section attribute on ARM.
    out += "\n/* Where the tables go: -D" + macro + "_STORAGE=PROGMEM (AVR), __code (SDCC), a section attribute. */\n";
    out += "#ifndef " + macro + "_STORAGE\n#define " + macro + "_STORAGE\n#endif\n";
    out += "#if defined(__AVR__) && !defined(__ASSEMBLER__)\n#include <avr/pgmspace.h>\n#endif\n";
    out += "/* How the lookups read a byte and a code of the tables (AVR: pgm_read_byte and pgm_read_word). */\n";
    out += "#ifndef " + macro + "_READ_BYTE\n#define " + macro + "_READ_BYTE(p) (*(p))\n#endif\n";
    out += "#ifndef " + macro + "_READ_CODE\n#define " + macro + "_READ_CODE(p) (*(p))\n#endif\n";
    out += "\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
    if (lookup == CLookup::Pointer) {
        if (!table.glyphs.empty())
            out += "extern " + macro + "_STORAGE const unsigned char " + table.name + "_glyphs[][" +
                   std::to_string(table.glyphBytes()) + "];\n";
        if (!table.ascii.empty())
            out += "extern " + macro + "_STORAGE const unsigned char " + table.name + "_ascii[][" +
                   std::to_string(table.asciiBytes()) + "];\n";
    }
    if (!table.glyphs.empty())
        out += "extern " + macro + "_STORAGE const " + std::string(CodeType(table)) + " " + table.name + "_codes[];\n";
    if (!table.ascii.empty())
        out += "extern " + macro + "_STORAGE const unsigned char " + table.name + "_ascii_codes[];\n";
    if (lookup == CLookup::Pointer) {
        out += "/* The glyph bytes of a code, or 0 when the table has no such glyph. */\n";
        out += "const unsigned char *" + table.name + "_find(unsigned long code);\n";
        out += "const unsigned char *" + table.name + "_find_ascii(unsigned long code);\n";
    } else {
        out += "/* The byte offset of a code's glyph in the records, or -1 when the table has no such glyph. */\n";
        out += "long " + table.name + "_find(unsigned long code);\n";
        out += "long " + table.name + "_find_ascii(unsigned long code);\n";
    }
    if (table.index == TableIndex::Unicode) {
        out += "/* The code of the next character of a UTF-8 string, which *s then passes; 0 at its end. */\n";
        out += "unsigned long " + table.name + "_next_utf8(const char **s);\n";
    } else {
        out += "/* The code of the next character of a GB2312 string, which *s then passes; 0 at its end. */\n";
        out += "unsigned long " + table.name + "_next_gb2312(const char **s);\n";
    }
    out += "\n#ifdef __cplusplus\n}\n#endif\n";
}

void AppendCIndex(const GlyphTable &table, CLookup lookup, std::string &out) {
    const std::string macro = Upper(table.name);
    if (!table.glyphs.empty())
        AppendCodeArray(table, table.glyphs, CodeType(table), table.name + "_codes", out);
    if (!table.ascii.empty())
        AppendCodeArray(table, table.ascii, "unsigned char", table.name + "_ascii_codes", out);
    AppendFind(table, lookup, "_find", table.name + "_codes", macro + "_READ_CODE", table.name + "_glyphs",
               macro + "_COUNT", table.glyphs.size(), "", macro + "_GLYPH_BYTES", out);
    AppendFind(table, lookup, "_find_ascii", table.name + "_ascii_codes", macro + "_READ_BYTE", table.name + "_ascii",
               macro + "_ASCII_COUNT", table.ascii.size(), "(long)" + macro + "_COUNT * " + macro + "_GLYPH_BYTES + ",
               macro + "_ASCII_GLYPH_BYTES", out);
    AppendDecoder(table, out);
}

void AppendCTable(const GlyphTable &table, std::string_view headerInclude, std::string &out) {
    out += "/*\n";
    AppendTableHeading(table, " * ", "C", out);
    out += " */\n";
    if (!headerInclude.empty()) {
        out += "#include \"" + std::string(headerInclude) + "\"\n\n";
    } else {
        out += '\n';
        AppendCDeclarations(table, CLookup::Pointer, out);
        out += '\n';
    }
    if (!table.glyphs.empty())
        AppendGlyphArray(table, table.glyphs, "_glyphs", table.glyphBytes(), out);
    if (!table.ascii.empty())
        AppendGlyphArray(table, table.ascii, "_ascii", table.asciiBytes(), out);
    AppendCIndex(table, CLookup::Pointer, out);
}

void AppendCHeader(const GlyphTable &table, CLookup lookup, std::string &out) {
    const std::string guard = Upper(table.name) + "_H";
    out += "/*\n";
    AppendTableHeading(table, " * ", "C header", out);
    out += " */\n#ifndef " + guard + "\n#define " + guard + "\n\n";
    AppendCDeclarations(table, lookup, out);
    out += "\n#endif\n";
}

} // namespace tavelin
