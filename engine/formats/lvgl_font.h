#pragma once
// A glyph table as one C file defining an LVGL font (lv_font_t) in LVGL's text-font structures, for
// LVGL 8.3 and 9.x alike.

#include <string>

#include "formats/lvgl_glyphs.h"

namespace tavelin {

// The C file of MakeLvglFont(table, boxes); its lv_font_t is named table.name.
void AppendLvglFont(const GlyphTable &table, const LvglFont &font, LvglGlyphBox boxes, std::string &out);

// Why LVGL's structures cannot hold the font (a bitmap past 1 MiB, a box past 255 pixels), or empty.
std::string LvglFontLimit(const LvglFont &font);

} // namespace tavelin
