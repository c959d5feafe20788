#include "formats/lvgl_glyphs.h"

#include <algorithm>

namespace tavelin {

namespace {

// A cmap of the glyphs [first, last) of the font, all with code points within 65535 of the first.
LvglCmap MakeCmap(const std::vector<LvglGlyph> &glyphs, std::size_t first, std::size_t last) {
    LvglCmap cmap;
    cmap.rangeStart = glyphs[first].ch;
    cmap.rangeLength = glyphs[last - 1].ch - glyphs[first].ch + 1;
    cmap.glyphIdStart = std::uint32_t(first + 1);
    if (cmap.rangeLength == last - first)
        return cmap; // a run with no gap needs no list
    cmap.type = LvglCmapType::SparseTiny;
    for (std::size_t k = first; k < last; ++k)
        cmap.codeOffsets.push_back(std::uint16_t(glyphs[k].ch - cmap.rangeStart));
    return cmap;
}

} // namespace

int LvglBaseLine(int cellHeight) {
    return (cellHeight + 4) / 8;
}

LvglFont MakeLvglFont(const GlyphTable &table, LvglGlyphBox boxes) {
    LvglFont font;
    font.lineHeight = table.height;
    font.baseLine = LvglBaseLine(table.height);

    std::vector<const TableGlyph *> sources;
    for (const auto *list : {&table.ascii, &table.glyphs}) {
        for (const TableGlyph &glyph : *list)
            sources.push_back(&glyph);
    }
    std::ranges::sort(sources, {}, &TableGlyph::ch);
    for (const TableGlyph *source : sources) {
        LvglGlyph glyph;
        glyph.ch = source->ch;
        glyph.source = source;
        glyph.advance = source->glyph.width;
        glyph.box = boxes == LvglGlyphBox::Ink ? InkBox(source->glyph)
                                               : PixelBox{0, 0, source->glyph.width, source->glyph.height};
        glyph.offsetX = glyph.box.x;
        // LVGL puts a box's top at line top + (line height - base line) - box height - ofs_y.
        glyph.offsetY = glyph.box.width == 0 ? 0 : font.lineHeight - font.baseLine - glyph.box.height - glyph.box.y;
        glyph.bitmap = PackBits(source->glyph, glyph.box);
        font.bitmapBytes += glyph.bitmap.size();
        font.glyphs.push_back(std::move(glyph));
    }

    // ASCII gets a cmap of its own (a FORMAT0_TINY range when it has no gap); the rest lists of code
    // points that each span at most 65535 (LVGL's range_length is 16 bits). Ranges never overlap: LVGL
    // stops at the first cmap whose range holds a code point.
    const auto &glyphs = font.glyphs;
    std::size_t first = 0;
    while (first < glyphs.size()) {
        const bool ascii = glyphs[first].ch < 0x80;
        std::size_t last = first + 1;
        while (last < glyphs.size() && (glyphs[last].ch < 0x80) == ascii && glyphs[last].ch - glyphs[first].ch < 0xFFFF)
            ++last;
        font.cmaps.push_back(MakeCmap(glyphs, first, last));
        first = last;
    }
    return font;
}

} // namespace tavelin
