#include "ascii_builder.h"

#include <algorithm>

#include "font/ascii_font.h"
#include "font/glyph.h"
#include "font_source.h"
#include "glyph_cell.h"

namespace tavelin::fontbuilder {

namespace {

// The start of a span of length extent in [0, size), moved inside when it sticks out and fits;
// centred (and so clipped) when it does not.
int Fit(int start, int extent, int size) {
    if (extent > size)
        return (size - extent) / 2;
    return std::clamp(start, 0, size - extent);
}

// The glyph's advance centred in the cell, its baseline at row baseline, kept inside where it fits.
Glyph Place(const GlyphBitmap &bitmap, int width, int height, int baseline) {
    const int advance = bitmap.advance > 0 ? bitmap.advance : bitmap.width;
    const int x = Fit((width - advance) / 2 + bitmap.left, bitmap.width, width);
    const int y = Fit(baseline - bitmap.top, bitmap.height, height);
    Glyph glyph(width, height);
    for (int row = 0; row < bitmap.height; ++row) {
        for (int column = 0; column < bitmap.width; ++column) {
            const int r = y + row;
            const int c = x + column;
            if (r >= 0 && r < height && c >= 0 && c < width && bitmap.inked(column, row))
                glyph.setPixel(r, c, true);
        }
    }
    return glyph;
}

} // namespace

std::optional<AsciiBuildReport> BuildAsciiFile(const AsciiBuildOptions &options, std::string &error) {
    if (options.height < kSmallestGlyphSize || options.height > kLargestGlyphSize) {
        error = "the glyph size must be from 8 to 64";
        return std::nullopt;
    }
    const AsciiFontEntry *entry = &AsciiFontForSize(options.height);
    const int pixelSize = options.pixelSize.value_or(options.height);
    auto source = FontSource::Open({options.source, options.face, pixelSize, options.threshold}, error);
    if (!source)
        return std::nullopt;

    AsciiBuildReport report;
    report.width = entry->width;
    report.height = entry->height;
    report.sourceName = source->faceName();
    std::vector<std::optional<GlyphBitmap>> bitmaps;
    for (char32_t ch = kFirstAscii; ch <= kLastAscii; ++ch)
        bitmaps.push_back(source->RenderCharacter(ch));

    // One baseline for all, chosen so that the fewest glyphs (descenders and brackets included) stick out.
    std::vector<const GlyphBitmap *> inked;
    for (const auto &bitmap : bitmaps) {
        if (bitmap && !bitmap->blank())
            inked.push_back(&*bitmap);
    }
    if (inked.empty()) {
        error = options.source.string() + " (" + report.sourceName + ") has no ASCII glyphs at " +
                std::to_string(pixelSize) + " pixels";
        return std::nullopt;
    }
    report.baseline = ChooseBaseline(inked, entry->height, source->suggestedBaseline(entry->height));

    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        const char32_t ch = kFirstAscii + char32_t(i);
        Glyph glyph(entry->width, entry->height);
        if (bitmaps[i] && !bitmaps[i]->blank()) {
            glyph = Place(*bitmaps[i], entry->width, entry->height, report.baseline);
            ++report.filled;
        } else if (ch != U' ') {
            report.missed.push_back(ch);
        }
        report.file.append(glyph.rows.begin(), glyph.rows.end());
    }
    return report;
}

} // namespace tavelin::fontbuilder
