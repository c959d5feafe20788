/*
 * Writes a glyph table as the C source of an LVGL 8 or 9 text font, and tells whether the font
 * fits what that format can index. The output is built in the order C needs: bitmaps, glyph
 * descriptors, code lists and cmaps come before the descriptor and the font object that point to
 * them. Bitmaps and descriptors both follow the order of font.glyphs, which keeps byte offsets and
 * glyph ids in step. AppendLvglFont writes whatever it is given, so LvglFontLimit is to be asked
 * first.
 */
#include "formats/lvgl_font.h"

#include "formats/c_table.h"
#include "text/utf8.h"

namespace tavelin {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Breaks the line after every 16th byte and after the last one: 20 bytes give a line of 16 and a
// line of 4, and an empty bitmap adds nothing at all.
void AppendByteLines(const std::vector<std::uint8_t> &bytes, std::string &out) {
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        out += k % 16 == 0 ? "    " : " ";
        // The array has no terminating zero, so append needs its length; 0x3c takes its two digits
        // from the high and then the low four bits.
        const char text[] = {'0', 'x', kHexDigits[bytes[k] >> 4], kHexDigits[bytes[k] & 15], ','};
        out.append(text, sizeof text);
        if (k % 16 == 15 || k + 1 == bytes.size())
            out += '\n';
    }
}

} // namespace

// Returns the reason the font cannot be written, or an empty string when it fits.
std::string LvglFontLimit(const LvglFont &font) {
    // A glyph's bitmap_index (where its bitmap starts) has 20 bits.
    if (!font.glyphs.empty() && font.bitmapBytes - font.glyphs.back().bitmap.size() > 0xFFFFF)
        return "the glyphs' bitmaps take " + std::to_string(font.bitmapBytes) +
               " bytes, more than the 1 MiB an LVGL text font can index: take fewer characters or crop "
               "the glyphs to their ink";
    // Ids start at 1, so 65534 glyphs end at id 65534, which still fits 16 bits.
    if (font.glyphs.size() > 0xFFFE)
        return "more than 65534 glyphs";
    return {};
}

// Appends to out and leaves what it already holds. The table supplies the name, heading and
// labels, the font all the numbers; boxes only words the heading, since the glyph boxes are
// already settled in font.
void AppendLvglFont(const GlyphTable &table, const LvglFont &font, LvglGlyphBox boxes, std::string &out) {
    const std::string &name = table.name;
    out += "/*\n";
    AppendTableHeading(table, " * ", "LVGL font", out);
    out += " * LVGL:     1 bit per pixel, " +
           std::string(boxes == LvglGlyphBox::Ink ? "each glyph's ink box" : "whole cells") + ", line height " +
           std::to_string(font.lineHeight) + ", base line " + std::to_string(font.baseLine) + ", " +
           std::to_string(font.bitmapBytes) +
           " bytes of bitmaps\n"
           " * Use:      LV_FONT_DECLARE(" +
           name + ");  lv_obj_set_style_text_font(label, &" + name +
           ", 0);\n"
           " */\n\n"
           "#ifdef LV_LVGL_H_INCLUDE_SIMPLE\n#include \"lvgl.h\"\n#else\n#include \"lvgl/lvgl.h\"\n#endif\n\n"
           "#if !defined(LVGL_VERSION_MAJOR) || LVGL_VERSION_MAJOR < 8\n"
           "#error \"" +
           name +
           " needs LVGL 8 or 9\"\n#endif\n\n"
           "#ifndef LV_ATTRIBUTE_LARGE_CONST\n#define LV_ATTRIBUTE_LARGE_CONST\n#endif\n\n";

    out += "/* Glyph bitmaps: rows of the box one after another, leftmost pixel in bit 7, no padding. */\n";
    out += "static LV_ATTRIBUTE_LARGE_CONST const uint8_t " + name + "_bitmaps[] = {\n";
    // C has no empty initializer list before C23, so a font without bitmap bytes gets one filler
    // byte. This also covers glyphs whose bitmaps are all empty, which add only their labels
    // below.
    if (font.bitmapBytes == 0)
        out += "    0x00,\n";
    for (const LvglGlyph &glyph : font.glyphs) {
        out += "    /* " + GlyphLabel(table, *glyph.source) + " */\n";
        AppendByteLines(glyph.bitmap, out);
    }
    out += "};\n\n";

    out += "/* Glyph id 0 is LVGL's \"no glyph\"; adv_w is in 1/16 pixels. */\n";
    out += "static const lv_font_fmt_txt_glyph_dsc_t " + name + "_glyph_dsc[] = {\n";
    out += "    {.bitmap_index = 0, .adv_w = 0, .box_w = 0, .box_h = 0, .ofs_x = 0, .ofs_y = 0},\n";
    // Running byte offset into the bitmaps array: bitmaps of 32, 32 and 16 bytes start at 0, 32
    // and 64. It must grow by the size of each bitmap just as written above, or every later glyph
    // shows the wrong pixels.
    std::size_t index = 0;
    for (const LvglGlyph &glyph : font.glyphs) {
        out += "    {.bitmap_index = " + std::to_string(index) + ", .adv_w = " + std::to_string(glyph.advance * 16) +
               ", .box_w = " + std::to_string(glyph.box.width) + ", .box_h = " + std::to_string(glyph.box.height) +
               ", .ofs_x = " + std::to_string(glyph.offsetX) + ", .ofs_y = " + std::to_string(glyph.offsetY) +
               "}, /* " + CodePointName(glyph.ch) + " */\n";
        index += glyph.bitmap.size();
    }
    out += "};\n\n";

    // Lists are numbered by their cmap's position, not counted on their own, because the cmap
    // array below builds the same names from k. With a gapless cmap 0 and a sparse cmap 1, the
    // only list is number 1.
    for (std::size_t k = 0; k < font.cmaps.size(); ++k) {
        const LvglCmap &cmap = font.cmaps[k];
        if (cmap.type != LvglCmapType::SparseTiny)
            continue;
        out += "static const uint16_t " + name + "_unicode_list_" + std::to_string(k) + "[] = {";
        for (std::size_t i = 0; i < cmap.codeOffsets.size(); ++i) {
            out += i % 12 == 0 ? "\n    " : " ";
            out += std::to_string(cmap.codeOffsets[i]) + ",";
        }
        out += "\n};\n\n";
    }
    // LVGL 8 takes a code point one past a range as inside it (rcp > range_length): its gapless ranges are
    // given one shorter, so that the next character falls back instead of showing the next glyph.
    out += "#if LVGL_VERSION_MAJOR == 8\n#define " + name + "_RANGE_END 1\n#else\n#define " + name +
           "_RANGE_END 0\n#endif\n\n";
    out += "static const lv_font_fmt_txt_cmap_t " + name + "_cmaps[] = {\n";
    for (std::size_t k = 0; k < font.cmaps.size(); ++k) {
        const LvglCmap &cmap = font.cmaps[k];
        const bool sparse = cmap.type == LvglCmapType::SparseTiny;
        // A gapless range of 95 is written as "95 - NAME_RANGE_END", which is 94 under LVGL 8 and
        // 95 under 9. A sparse range keeps its full length, since a code point must also be found
        // in its list to count.
        out +=
            "    {.range_start = " + std::to_string(cmap.rangeStart) +
            ", .range_length = " + std::to_string(cmap.rangeLength) + (sparse ? "" : " - " + name + "_RANGE_END") +
            ", .glyph_id_start = " + std::to_string(cmap.glyphIdStart) +
            ",\n     .unicode_list = " + (sparse ? name + "_unicode_list_" + std::to_string(k) : std::string("NULL")) +
            ", .glyph_id_ofs_list = NULL, .list_length = " + std::to_string(cmap.codeOffsets.size()) +
            ", .type = " + (sparse ? "LV_FONT_FMT_TXT_CMAP_SPARSE_TINY" : "LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY") + "},\n";
    }
    // Again an array needs an entry; cmap_num below is still 0, so this one is not searched.
    if (font.cmaps.empty())
        out += "    {.range_start = 0, .range_length = 0, .glyph_id_start = 0, .unicode_list = NULL,\n"
               "     .glyph_id_ofs_list = NULL, .list_length = 0, .type = LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY},\n";
    out += "};\n\n";

    // The cache is the one object written without const, because LVGL 8 changes it during lookups.
    // The font object comes last and is the only one without static: other C files reach it by the
    // table's name, and everything else stays private to the generated file.
    out += "#if LVGL_VERSION_MAJOR == 8\n"
           "/* LVGL 8 remembers the last letter looked up here. */\n"
           "static lv_font_fmt_txt_glyph_cache_t " +
           name +
           "_cache;\n#endif\n\n"
           "/* No kerning; plain (uncompressed) bitmaps. LVGL 9's stride stays 0 (rows not padded). */\n"
           "static const lv_font_fmt_txt_dsc_t " +
           name +
           "_dsc = {\n"
           "    .glyph_bitmap = " +
           name +
           "_bitmaps,\n"
           "    .glyph_dsc = " +
           name +
           "_glyph_dsc,\n"
           "    .cmaps = " +
           name +
           "_cmaps,\n"
           "    .kern_dsc = NULL,\n"
           "    .kern_scale = 0,\n"
           "    .cmap_num = " +
           std::to_string(font.cmaps.size()) +
           ",\n"
           "    .bpp = 1,\n"
           "    .kern_classes = 0,\n"
           "    .bitmap_format = 0,\n"
           "#if LVGL_VERSION_MAJOR == 8\n"
           "    .cache = &" +
           name +
           "_cache,\n"
           "#endif\n"
           "};\n\n"
           "/* Every glyph is drawn from the top of a line " +
           std::to_string(font.lineHeight) +
           " pixels high, as on a dot-matrix display. LVGL 9's static_bitmap\n"
           " * stays 0: it is for 8-bit glyphs. */\n"
           "const lv_font_t " +
           name +
           " = {\n"
           "    .get_glyph_dsc = lv_font_get_glyph_dsc_fmt_txt,\n"
           "    .get_glyph_bitmap = lv_font_get_bitmap_fmt_txt,\n"
           "    .line_height = " +
           std::to_string(font.lineHeight) +
           ",\n"
           "    .base_line = " +
           std::to_string(font.baseLine) +
           ",\n"
           "    .subpx = LV_FONT_SUBPX_NONE,\n"
           "    .underline_position = " +
           std::to_string(font.underlinePosition) +
           ",\n"
           "    .underline_thickness = " +
           std::to_string(font.underlineThickness) +
           ",\n"
           "    .dsc = &" +
           name +
           "_dsc,\n"
           "    .fallback = NULL,\n"
           "};\n";
}

} // namespace tavelin
