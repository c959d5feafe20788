#pragma once
// A firmware glyph table: the glyphs of a character set in one layout, sorted by the code the firmware
// looks them up by, and the one job that makes its text, shared by "tavelin-cli table" and the window.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "font/glyph.h"
#include "font/glyph_lookup.h"
#include "font/glyph_source.h"
#include "layout/layout.h"
#include "text/character_set.h"

namespace tavelin {

// The code a table is indexed by: the Unicode code point, or the GB2312 code (0xB0A1) of a hanzi and
// the ASCII code of a half-width character.
enum class TableIndex { Unicode, Gb2312 };
enum class TableFormat { C, Asm, Bin, Lvgl, LvglBin, U8g2, Bdf };

struct TableGlyph {
    char32_t ch = 0;
    std::uint32_t code = 0; // the index code
    Glyph glyph;
    std::vector<std::uint8_t> bytes; // the glyph in the table's layout, for the formats that take it
    std::string origin;              // the fallback font it was drawn from; empty for the table's font
};

struct GlyphTable {
    std::string name; // the C identifier prefix
    Layout layout;
    TableIndex index = TableIndex::Unicode;
    std::string commandLine;      // for the header comment
    std::string fontDescription;  // "16*16宋体 (hzk16宋)"
    std::string asciiDescription; // "asc16"
    int width = 16, height = 16;  // the full-width cell
    int asciiWidth = 8, asciiHeight = 16;
    std::vector<TableGlyph> glyphs; // full-width glyphs, sorted by code
    std::vector<TableGlyph> ascii;  // half-width glyphs, sorted by code

    std::size_t glyphBytes() const { return LayoutByteCount(layout, width, height); }
    std::size_t asciiBytes() const { return LayoutByteCount(layout, asciiWidth, asciiHeight); }
};

struct TableSettings {
    GlyphSourceOptions font;
    Layout layout;
    std::string name = "tavelin_font";
    TableIndex index = TableIndex::Unicode;
    TableFormat format = TableFormat::C;
    std::string commandLine;   // the command that makes this table, quoted into its header comment
    std::string headerInclude; // the header the .c (or bin's index) includes; empty: it declares everything itself
    bool cropToInk = false;    // lvgl, lvgl-bin: store each glyph's ink box instead of its whole cell
};

// A character the table could not take, with where it came from.
struct TableProblem {
    CharacterEntry entry;
    LookupResult result;
};

struct TableOutput {
    GlyphTable table;
    std::vector<TableProblem> problems; // in the character set's order
    std::string text;                   // c: the C file; asm: the assembler file; bin: the glyph records
    std::string indexFile;              // bin: the index as a C file; other formats: empty
    std::string failure;                // why the format cannot hold the table; then nothing is to be written
    std::string declarations;           // the C header of any format: sizes, counts (and the lookups' prototypes)
};

// "unicode" / "gb2312", "c" / "asm" / "bin".
std::string_view IndexWord(TableIndex index);
std::string_view FormatWord(TableFormat format);
std::optional<TableIndex> ParseIndex(std::string_view word);
std::optional<TableFormat> ParseFormat(std::string_view word);
// True for a name that can prefix C identifiers: a letter or "_", then letters, digits and "_".
bool IsTableName(std::string_view name);

// Looks every character up and writes the table. A character that has no glyph (not in GB2312, a
// record past the end of the file, a blank record, or the font file missing) is left out and listed.
TableOutput MakeGlyphTable(const CharacterSet &characters, const TableSettings &settings, const GlyphSource &source);
TableOutput MakeGlyphTable(const CharacterSet &characters, const TableSettings &settings);

// "tavelin-cli table ARGS", each argument quoted for a shell where needed: the heading's "Made by" line,
// the same for the command and for the window, which names the command its settings stand for.
std::string TableCommandLine(std::span<const std::string> args);

// A message for a problem: "src/main.c:12: 'é' U+00E9: 您输入的字符不是汉字！！！".
std::string ProblemMessage(const TableProblem &problem);

} // namespace tavelin
