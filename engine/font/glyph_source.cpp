#include "font/glyph_source.h"

namespace tavelin {
namespace {

int CellOf(const GlyphSourceOptions &options) {
    const FontEntry &entry = kFontCatalogue[std::size_t(options.fontIndex)];
    return options.fontIndex == kTwelvePixelFontIndex && options.twelveCell == TwelveCell::Native ? 12 : entry.cellSize;
}

} // namespace

GlyphSource::GlyphSource(const GlyphSourceOptions &options)
    : image_(SelectFont(options.fontIndex, options.fontDir)),
      ascii_(*AsciiFontForHeight(CellOf(options)), options.fontDir), cellSize_(CellOf(options)),
      scheme_(options.scheme) {}

LookupResult GlyphSource::Hanzi(std::uint16_t code, Glyph &glyph) const {
    GlyphBytes bytes;
    return FromRecord(image_.GetDzByCode(code, bytes), bytes, glyph);
}

LookupResult GlyphSource::Find(char32_t ch, Glyph &glyph) const {
    if (IsHalfWidthAscii(ch))
        return ascii_.Find(ch, glyph);
    GlyphBytes bytes;
    return FromRecord(image_.GetDz(ch, bytes), bytes, glyph);
}

LookupResult GlyphSource::FromRecord(LookupResult result, GlyphBytes &bytes, Glyph &glyph) const {
    if (cellSize_ == 12) {
        glyph = Glyph::FromRows(12, 12, bytes); // the record's 12 rows of two bytes
        return result;
    }
    if (result == LookupResult::GlyphFound && image_.font().isTwelvePixel())
        PlaceTwelveInSixteen(bytes, scheme_);
    glyph = Glyph::FromRows(cellSize_, cellSize_, bytes);
    return result;
}

} // namespace tavelin
