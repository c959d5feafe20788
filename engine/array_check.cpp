/*
 * Turns pasted glyph text into a printable report, either by drawing each glyph in one chosen cell
 * and layout or by listing the matches a GlyphIdentifier finds for its bytes. Both ways let
 * ReadArrayText split the text, hand back its error with an empty report when it fails, and
 * otherwise take the glyphs in order, writing a heading and then the picture that GlyphPicture
 * draws.
 */
#include "array_check.h"

namespace tavelin {
namespace {

// "glyph 2, line 5, column 3 (国 B9FA): 32 bytes"
std::string Heading(int index, const ArrayGlyph &glyph) {
    std::string text = "glyph " + std::to_string(index) + ", line " + std::to_string(glyph.at.line) + ", column " +
                       std::to_string(glyph.at.column);
    if (!glyph.label.empty())
        text += " (" + glyph.label + ")";
    return text + ": " + std::to_string(glyph.bytes.size()) + " bytes\n";
}

} // namespace

std::string GlyphPicture(const Glyph &glyph) {
    std::string picture;
    // Each mark takes 3 bytes in UTF-8 and each row ends in one line end, so a 16x16 glyph
    // reserves 16 * (16 * 3 + 1) = 784 bytes.
    picture.reserve(std::size_t(glyph.height) * (std::size_t(glyph.width) * 3 + 1));
    for (int r = 0; r < glyph.height; ++r) {
        for (int c = 0; c < glyph.width; ++c)
            picture += glyph.pixel(r, c) ? "■" : "□";
        picture += '\n';
    }
    return picture;
}

ArrayCheck DecodeArray(std::string_view text, const ArrayCell &cell) {
    ArrayCheck check;
    const ArrayText read = ReadArrayText(text, LayoutByteCount(cell.layout, cell.width, cell.height));
    if (read.error) {
        check.error = read.error;
        return check;
    }
    for (const ArrayGlyph &glyph : read.glyphs) {
        if (check.glyphs > 0)
            check.report += '\n';
        check.report += Heading(++check.glyphs, glyph);
        check.report += GlyphPicture(*DecodeGlyph(glyph.bytes, cell.width, cell.height, cell.layout));
    }
    return check;
}

ArrayCheck IdentifyArray(std::string_view text, const GlyphIdentifier &identifier,
                         const std::optional<ArrayCell> &cell) {
    ArrayCheck check;
    // Only the size of the cell counts here: the byte count comes from a default Layout and
    // cell->layout is not read, so a match in any layout of that size stays.
    const ArrayText read =
        ReadArrayText(text, cell ? LayoutByteCount(Layout{}, cell->width, cell->height) : std::size_t(0));
    if (read.error) {
        check.error = read.error;
        return check;
    }
    for (const ArrayGlyph &glyph : read.glyphs) {
        if (check.glyphs > 0)
            check.report += '\n';
        check.report += Heading(++check.glyphs, glyph);
        std::vector<GlyphMatch> matches = identifier.Identify(glyph.bytes);
        if (cell)
            std::erase_if(matches, [&](const GlyphMatch &m) { return m.width != cell->width || m.height != cell->height; });
        // The heading has already counted this glyph, so unidentified is a part of glyphs, not an
        // addition to it.
        if (matches.empty()) {
            ++check.unidentified;
            check.report += "found in no font, cell and layout\n";
            continue;
        }
        for (const GlyphMatch &match : matches)
            check.report += MatchText(match) + '\n';
        const GlyphMatch &first = matches.front();
        check.report += GlyphPicture(*DecodeGlyph(glyph.bytes, first.width, first.height, first.layout));
    }
    return check;
}

} // namespace tavelin
