#include "check/array_check.h"

#include <algorithm>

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
    picture.reserve(std::size_t(glyph.height) * (std::size_t(glyph.width) * 3 + 1));
    for (int r = 0; r < glyph.height; ++r) {
        for (int c = 0; c < glyph.width; ++c)
            picture += glyph.pixel(r, c) ? "■" : "□";
        picture += '\n';
    }
    return picture;
}

namespace {

// Reads the glyphs of text and reports each under its heading; describe appends what follows the heading.
template <typename Describe>
ArrayCheck ReportEachGlyph(std::string_view text, std::size_t glyphByteCount, Describe describe) {
    ArrayCheck check;
    const ArrayText read = ReadArrayText(text, glyphByteCount);
    if (read.error) {
        check.error = read.error;
        return check;
    }
    for (const ArrayGlyph &glyph : read.glyphs) {
        if (check.glyphs > 0)
            check.report += '\n';
        check.report += Heading(++check.glyphs, glyph);
        describe(glyph, check);
    }
    return check;
}

} // namespace

ArrayCheck DecodeArray(std::string_view text, const ArrayCell &cell) {
    return ReportEachGlyph(
        text, LayoutByteCount(cell.layout, cell.width, cell.height), [&](const ArrayGlyph &glyph, ArrayCheck &check) {
            check.report += GlyphPicture(*DecodeGlyph(glyph.bytes, cell.width, cell.height, cell.layout));
        });
}

namespace {

// Identifies each glyph; arrange may drop or reorder its matches.
template <typename Arrange>
ArrayCheck IdentifyEachGlyph(std::string_view text, const GlyphIdentifier &identifier, std::size_t byteCount,
                             Arrange arrange) {
    return ReportEachGlyph(text, byteCount, [&](const ArrayGlyph &glyph, ArrayCheck &check) {
        std::vector<GlyphMatch> matches = identifier.Identify(glyph.bytes);
        arrange(matches);
        if (matches.empty()) {
            ++check.unidentified;
            check.report += "found in no font, cell and layout\n";
            return;
        }
        for (const GlyphMatch &match : matches)
            check.report += MatchText(match) + '\n';
        const GlyphMatch &first = matches.front();
        check.report += GlyphPicture(*DecodeGlyph(glyph.bytes, first.width, first.height, first.layout));
    });
}

} // namespace

ArrayCheck IdentifyArray(std::string_view text, const GlyphIdentifier &identifier,
                         const std::optional<ArrayCell> &cell) {
    const std::size_t byteCount = cell ? LayoutByteCount(Layout{}, cell->width, cell->height) : std::size_t(0);
    return IdentifyEachGlyph(text, identifier, byteCount, [&](std::vector<GlyphMatch> &matches) {
        if (cell)
            std::erase_if(matches,
                          [&](const GlyphMatch &m) { return m.width != cell->width || m.height != cell->height; });
    });
}

ArrayCheck IdentifyArrayPreferring(std::string_view text, const GlyphIdentifier &identifier, const ArrayCell &chosen) {
    const std::size_t byteCount = LayoutByteCount(chosen.layout, chosen.width, chosen.height);
    const auto rank = [&](const GlyphMatch &m) {
        const bool cell = m.width == chosen.width && m.height == chosen.height;
        return cell && m.layout == chosen.layout ? 0 : cell ? 1 : 2;
    };
    ArrayCheck check = IdentifyEachGlyph(text, identifier, byteCount, [&](std::vector<GlyphMatch> &matches) {
        std::ranges::stable_sort(matches, {}, rank);
    });
    if (check.error && !ReadArrayText(text).error) {
        // Not whole glyphs of the chosen cell: each piece as the text separates them, in every cell.
        check = IdentifyArray(text, identifier);
        check.wholePieces = true;
    }
    return check;
}

} // namespace tavelin
