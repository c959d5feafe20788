#pragma once
// A glyph table as the binary font file LVGL loads at run time (lv_binfont_create() in 9.x,
// lv_font_load() in 8.x): the head, cmap, loca and glyf tables of lv_font_conv's format, 1 bit per
// pixel, uncompressed, no kerning.

#include <string>

#include "formats/lvgl_glyphs.h"

namespace tavelin {

void AppendLvglBinaryFont(const LvglFont &font, int fontSize, std::string &out);

} // namespace tavelin
