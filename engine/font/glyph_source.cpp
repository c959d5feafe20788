/*
 * Turns a character into a pixel cell through a chain of sources. Printable ASCII goes to ascii_
 * and stops there; other characters are read from image_, shaped by FromRecord and, where the font
 * has no usable glyph, replaced from the fallback map. The constructor settles font, companion
 * file and cell size from the same options, and the lookups leave the object unchanged.
 */
#include "font/glyph_source.h"

namespace tavelin {
namespace {

// A font file given with its size overrides the catalogue, so fontIndex and twelveCell then have
// no effect. Native counts only for the twelve-pixel font.
int CellOf(const GlyphSourceOptions &options) {
    if (options.fontFileSize != 0)
        return options.fontFileSize;
    const FontEntry &entry = kFontCatalogue[std::size_t(options.fontIndex)];
    return options.fontIndex == kTwelvePixelFontIndex && options.twelveCell == TwelveCell::Native ? 12 : entry.cellSize;
}

FontSelection FontOf(const GlyphSourceOptions &options) {
    return options.fontFileSize != 0 ? SelectFontFile(options.fontFile, options.fontFileSize)
                                     : SelectFont(options.fontIndex, options.fontDir);
}

bool IsBlank(const Glyph &glyph) {
    for (const std::uint8_t byte : glyph.rows) {
        if (byte != 0)
            return false;
    }
    return true;
}

} // namespace

GlyphSource::GlyphSource(const GlyphSourceOptions &options)
    : image_(FontOf(options)), ascii_(AsciiFontForSize(CellOf(options)),
                                      options.fontFileSize != 0 ? options.fontFile.parent_path() : options.fontDir),
      cellSize_(CellOf(options)), scheme_(options.scheme), fallback_(options.fallback) {}

const FallbackGlyph *GlyphSource::Fallback(char32_t ch) const {
    if (!fallback_)
        return nullptr;
    const auto found = fallback_->find(ch);
    return found == fallback_->end() ? nullptr : &found->second;
}

LookupResult GlyphSource::Hanzi(std::uint16_t code, Glyph &glyph) const {
    GlyphBytes bytes;
    return FromRecord(image_.GetDzByCode(code, bytes), bytes, glyph);
}

LookupResult GlyphSource::Find(char32_t ch, Glyph &glyph, std::string *origin) const {
    if (origin)
        origin->clear();
    if (IsHalfWidthAscii(ch))
        return ascii_.Find(ch, glyph);
    // The record's bytes on their way into the glyph, in one buffer a thread: tables look up thousands.
    thread_local GlyphBytes bytes;
    const LookupResult result = FromRecord(image_.GetDz(ch, bytes), bytes, glyph);
    // A missing or blank glyph may be replaced, but a font fault is passed on to the caller. Space
    // characters are rightly blank, so they keep their own record.
    const bool lacking = result == LookupResult::NotChinese || result == LookupResult::NotInFont ||
                         (result == LookupResult::GlyphFound && IsBlank(glyph) && !IsSpaceCharacter(ch));
    if (const FallbackGlyph *fallback = lacking ? Fallback(ch) : nullptr) {
        glyph = fallback->glyph;
        if (origin)
            *origin = fallback->origin;
        return LookupResult::GlyphFound;
    }
    // A blank record without a fallback still ends as GlyphFound, with an empty cell.
    return result;
}

LookupResult GlyphSource::FromRecord(LookupResult result, GlyphBytes &bytes, Glyph &glyph) const {
    if (cellSize_ == 12) {
        glyph = Glyph::FromRows(12, 12, bytes); // the record's 12 rows of two bytes
        return result;
    }
    // Only a found glyph needs moving: after a failure the bytes are all zero.
    if (result == LookupResult::GlyphFound && image_.font().isTwelvePixel())
        PlaceTwelveInSixteen(bytes, scheme_);
    glyph = Glyph::FromRows(cellSize_, cellSize_, bytes);
    return result;
}

} // namespace tavelin
