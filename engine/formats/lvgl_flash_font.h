#pragma once
// The C of an LVGL font that reads its glyphs from a flash image in place, through the image reader's
// read(address, buffer, length) callback: one glyph at a time into one static cell-sized buffer, no
// heap, nothing of the font copied into RAM. LVGL 8 and 9 callbacks under a version guard.

#include <optional>
#include <string>

#include "formats/flash_image.h"
#include "formats/flash_reader_c.h"

namespace tavelin {

struct LvglFlashFontOptions {
    std::string headerFileName = "font_flash_lvgl.h"; // what the source includes
};

// The sections the font reads: the first hanzi section (found through the bridge) and the ASCII
// section of the same cell height, else the first ASCII section. Nothing when the image has no hanzi
// section or no bridge, or the records are not in the font files' own layout. The extra section of
// the hanzi cell, when there is one, is tried after the hanzi section.
struct LvglFlashSections {
    FlashSection hanzi;
    std::optional<FlashSection> ascii;
    std::optional<FlashSection> extra;
};
std::optional<LvglFlashSections> ChooseLvglFlashSections(const FlashHeader &header);

// Flash reads for one glyph at most: the bridge's binary search, the extra section's, and the record.
int LvglFlashReadsPerGlyph(const FlashHeader &header);

std::string LvglFlashFontHeader(const FlashHeader &header, const FlashReaderOptions &reader,
                                const LvglFlashFontOptions &options);
std::string LvglFlashFontSource(const FlashHeader &header, const FlashReaderOptions &reader,
                                const LvglFlashFontOptions &options);

} // namespace tavelin
