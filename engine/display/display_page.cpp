/*
 * Lays a string out on a page of dot-matrix pixels. The text is first broken into lines by
 * TextMeasure, and the drawing loop then walks the broken text with a pen position, looks
 * characters up in the font and copies their ink. What cannot be shown is reported in the page: a
 * character without a glyph gets an outlined box, and characters starting past the bottom or right
 * edge are counted.
 */
#include "display/display_page.h"

#include <algorithm>

#include "display/text_fit.h"
#include "text/utf8.h"

namespace tavelin {
namespace {

// Both loops are cut to the page: with y = -3 the copy starts at glyph row 3, which lands on page
// row 0. Blank glyph pixels are skipped, so ink already on the page stays.
void Draw(Glyph &page, const Glyph &glyph, int x, int y) {
    const int rows = std::min(glyph.height, page.height - y);
    const int columns = std::min(glyph.width, page.width - x);
    for (int r = std::max(0, -y); r < rows; ++r)
        for (int c = std::max(0, -x); c < columns; ++c)
            if (glyph.pixel(r, c))
                page.setPixel(y + r, x + c, true);
}

} // namespace

Glyph EmptyBox(int width, int height) {
    Glyph box(width, height);
    // Below 3 pixels either way there is no room for an outline one pixel inside, so the box stays
    // blank.
    if (width < 3 || height < 3)
        return box;
    for (int c = 1; c < width - 1; ++c)
        box.setPixel(1, c, true), box.setPixel(height - 2, c, true);
    for (int r = 1; r < height - 1; ++r)
        box.setPixel(r, 1, true), box.setPixel(r, width - 2, true);
    return box;
}

DisplayPage RenderDisplayPage(const GlyphSource &source, std::string_view utf8Text, const DisplayOptions &options) {
    DisplayPage page;
    page.pixels = Glyph(std::max(0, options.width), std::max(0, options.height));
    const int line = source.cellSize();
    // Lines broken as check measures them: between hanzi, after the spaces of Latin text.
    std::string wrapped;
    if (options.width - options.x > 0) {
        TextMeasure measure({&source});
        for (const FittedLine &fitted : measure.Fit(utf8Text, options.width - options.x).lines)
            wrapped += fitted.text + "\n";
    }
    int x = options.x;
    int y = options.y;
    Glyph glyph;
    // Without room right of the start column the text is taken unwrapped, and its characters are
    // counted below instead of drawn.
    for (const char32_t ch : CodePoints(options.width - options.x > 0 ? std::string_view(wrapped) : utf8Text)) {
        if (ch == U'\n') {
            x = options.x;
            y += line;
            continue;
        }
        if (ch < 0x20 || ch == 0x7F)
            continue;
        const bool half = IsHalfWidthAscii(ch);
        const int width = half ? source.asciiFont().entry().width : line;
        if (x + width > options.width && x > options.x) { // wrap at the right edge
            x = options.x;
            y += line;
        }
        if (y >= options.height) {
            ++page.clipped;
            continue;
        }
        if (x >= options.width) { // only a start column right of the edge gets here: wrapping cannot help
            ++page.clippedRight;
            continue;
        }
        if (source.Find(ch, glyph) == LookupResult::GlyphFound) {
            Draw(page.pixels, glyph, x, y);
        } else {
            Draw(page.pixels, EmptyBox(width, line), x, y);
            if (std::find(page.missing.begin(), page.missing.end(), ch) == page.missing.end())
                page.missing.push_back(ch);
        }
        x += width;
    }
    return page;
}

} // namespace tavelin
