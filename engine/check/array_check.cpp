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

// No ink in any cell and layout the bytes fit: all 0, or an inverted blank (all 1, spare bits either way).
bool IsBlank(std::span<const std::uint8_t> bytes) {
    if (std::ranges::all_of(bytes, [](std::uint8_t b) { return b == 0; }))
        return true;
    for (const auto &[width, height] : {std::pair{6, 12}, {8, 16}, {12, 12}, {16, 16}, {12, 24}, {24, 24}})
        for (const Layout layout : AllLayouts())
            if (layout.ink == Ink::Inverted && LayoutByteCount(layout, width, height) == bytes.size()) {
                const Glyph glyph = *DecodeGlyph(bytes, width, height, layout);
                if (std::ranges::all_of(glyph.rows, [](std::uint8_t b) { return b == 0; }))
                    return true;
            }
    return false;
}

// Identifies each glyph; arrange may drop or reorder its matches.
template <typename Arrange>
ArrayCheck IdentifyEachGlyph(std::string_view text, const GlyphIdentifier &identifier, std::size_t byteCount,
                             Arrange arrange) {
    return ReportEachGlyph(text, byteCount, [&](const ArrayGlyph &glyph, ArrayCheck &check) {
        std::vector<GlyphMatch> matches = identifier.Identify(glyph.bytes);
        arrange(matches);
        if (matches.empty() && IsBlank(glyph.bytes)) {
            check.report += "blank: a space or an empty cell, the same in every font\n";
            return;
        }
        if (matches.empty()) {
            ++check.unidentified;
            check.report += "found in no font, cell and layout";
            // Several glyphs in one array: the cell tells where one ends.
            constexpr std::size_t kGlyphSizes[] = {72, 48, 36, 32, 24, 16, 12}; // the catalogue's cells, any layout
            if (byteCount == 0 && std::ranges::find(kGlyphSizes, glyph.bytes.size()) == std::end(kGlyphSizes))
                for (const std::size_t size : kGlyphSizes)
                    if (glyph.bytes.size() > size && glyph.bytes.size() % size == 0) {
                        check.report += "; " + std::to_string(glyph.bytes.size() / size) + " glyphs of " +
                                        std::to_string(size) + " bytes? pass --size (or --cell) to cut them";
                        break;
                    }
            check.report += '\n';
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
