/*
 * Binds each firmware table format to the function that writes it. A caller picks an entry from
 * the constant table, by listing or by lookup, and calls its write pointer with the glyph table,
 * the settings and an output to fill. The writers keep no state of their own: they append to the
 * output's strings, and the LVGL and u8g2 ones first build a font and report through
 * output.failure when it does not fit.
 */
#include "formats/table_formats.h"

#include <algorithm>
#include <array>

#include "formats/asm_table.h"
#include "formats/bdf_font.h"
#include "formats/bin_table.h"
#include "formats/c_table.h"
#include "formats/lvgl_binary_font.h"
#include "formats/lvgl_font.h"
#include "formats/u8g2_font.h"

namespace tavelin {
namespace {

void WriteC(const GlyphTable &table, const TableSettings &settings, TableOutput &output) {
    AppendCTable(table, settings.headerInclude, output.text);
    AppendCHeader(table, CLookup::Pointer, output.declarations);
}

void WriteAsm(const GlyphTable &table, const TableSettings &, TableOutput &output) {
    AppendAsmTable(table, output.text);
    AppendCHeader(table, CLookup::None, output.declarations);
}

void WriteBin(const GlyphTable &table, const TableSettings &settings, TableOutput &output) {
    AppendBinTable(table, output.text);
    // The C index takes the include setting because the main output here is raw bytes.
    AppendBinIndex(table, settings.headerInclude, output.indexFile);
    AppendCHeader(table, CLookup::Offset, output.declarations);
}

// For a 16-row glyph in a 16-row line the base line is (16 + 4) / 8 = 2, so a whole-cell box gets
// offsetY 16 - 2 - 16 = -2.
LvglGlyphBox LvglBoxes(const TableSettings &settings) {
    return settings.cropToInk ? LvglGlyphBox::Ink : LvglGlyphBox::Cell;
}

void WriteLvgl(const GlyphTable &table, const TableSettings &settings, TableOutput &output) {
    // The font and the AppendLvglFont call must get the same box choice, since the writer is told
    // it separately.
    const LvglFont font = MakeLvglFont(table, LvglBoxes(settings));
    output.failure = LvglFontLimit(font);
    if (output.failure.empty())
        AppendLvglFont(table, font, LvglBoxes(settings), output.text);
    AppendCHeader(table, CLookup::None, output.declarations);
}

void WriteLvglBinary(const GlyphTable &table, const TableSettings &settings, TableOutput &output) {
    const LvglFont font = MakeLvglFont(table, LvglBoxes(settings));
    output.failure = LvglFontLimit(font);
    if (output.failure.empty())
        AppendLvglBinaryFont(font, table.height, output.text);
    AppendCHeader(table, CLookup::None, output.declarations);
}

void WriteU8g2(const GlyphTable &table, const TableSettings &settings, TableOutput &output) {
    const U8g2Font font = MakeU8g2Font(table);
    output.failure = U8g2FontLimit(font);
    // One left-out glyph, such as U+1F600 above U+FFFF, fails the whole font, and then neither
    // source nor declarations are written.
    if (!output.failure.empty())
        return;
    // Source and header both state the array's size from font.bytes, so they must share one font.
    AppendU8g2Source(table, font, settings.headerInclude, output.text);
    AppendU8g2Header(table, font, output.declarations);
}

void WriteBdf(const GlyphTable &table, const TableSettings &, TableOutput &output) {
    AppendBdfFont(table, output.text);
    AppendCHeader(table, CLookup::None, output.declarations);
}

// Flags left off the end of an entry are false. The first entry is also FormatSpec's fallback.
constexpr std::array kFormats{
    TableFormatSpec{TableFormat::C, "c", "C99 source", "C 源文件", ".c", "", WriteC, false, true},
    TableFormatSpec{TableFormat::Asm, "asm", "assembler DB lines", "汇编", ".asm", "", WriteAsm, false, true},
    TableFormatSpec{TableFormat::Bin, "bin", "raw records with a C index", "二进制 + C 索引", ".bin", "index", WriteBin,
                    true, true},
    TableFormatSpec{TableFormat::Lvgl, "lvgl", "C source of an LVGL 8/9 font (lv_font_t)", "LVGL 字体 C 文件", ".c", "",
                    WriteLvgl},
    TableFormatSpec{TableFormat::LvglBin, "lvgl-bin", "LVGL binary font, loaded at run time", "LVGL 二进制字体", ".bin",
                    "", WriteLvglBinary, true},
    TableFormatSpec{TableFormat::U8g2, "u8g2", "u8g2 font for u8g2_SetFont (C source, by Unicode)", "u8g2 字体", ".c",
                    "", WriteU8g2},
    TableFormatSpec{TableFormat::Bdf, "bdf", "BDF 2.1 bitmap font (by Unicode)", "BDF 字体", ".bdf", "", WriteBdf},
};

} // namespace

std::span<const TableFormatSpec> TableFormats() {
    return kFormats;
}

// An unlisted format yields the C entry, so the reference is always valid.
const TableFormatSpec &FormatSpec(TableFormat format) {
    const auto found = std::ranges::find(kFormats, format, &TableFormatSpec::format);
    return found != kFormats.end() ? *found : kFormats.front();
}

} // namespace tavelin
