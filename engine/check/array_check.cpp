#include "check/array_check.h"

#include <algorithm>
#include <functional>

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

// The cells of the catalogue's fonts and of their ASCII companions, the largest first.
constexpr std::pair<int, int> kKnownCells[] = {{24, 24}, {12, 24}, {16, 16}, {8, 16}, {12, 12}, {6, 12}};

// The byte counts of one glyph of a known cell under any layout, the largest first.
std::vector<std::size_t> KnownGlyphSizes() {
    std::vector<std::size_t> sizes;
    for (const auto &[width, height] : kKnownCells)
        for (const Layout layout : AllLayouts())
            sizes.push_back(LayoutByteCount(layout, width, height));
    std::ranges::sort(sizes, std::greater{});
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

// What a glyph's bytes are: "blank: ..." or its matches and its picture; nothing when found nowhere.
template <typename Arrange>
std::optional<std::string> DescribeBytes(std::span<const std::uint8_t> bytes, const GlyphIdentifier &identifier,
                                         Arrange &arrange) {
    std::vector<GlyphMatch> matches = identifier.Identify(bytes);
    arrange(matches);
    if (matches.empty() && IsBlank(bytes))
        return "blank: a space or an empty cell, the same in every font\n";
    if (matches.empty())
        return std::nullopt;
    std::string text;
    for (const GlyphMatch &match : matches)
        text += MatchText(match) + '\n';
    const GlyphMatch &first = matches.front();
    return text + GlyphPicture(*DecodeGlyph(bytes, first.width, first.height, first.layout));
}

// Several glyphs in one piece and no cell given: the first glyph size, the largest first, that cuts the
// piece into glyphs each found or blank, not all blank; the text of each glyph and their count.
template <typename Arrange>
std::optional<std::string> DescribeCut(std::span<const std::uint8_t> bytes, const GlyphIdentifier &identifier,
                                       Arrange &arrange, int &count) {
    for (const std::size_t size : KnownGlyphSizes()) {
        if (size >= bytes.size() || bytes.size() % size != 0)
            continue;
        std::string text =
            "cut into " + std::to_string(bytes.size() / size) + " glyphs of " + std::to_string(size) + " bytes\n";
        bool found = true, ink = false;
        for (std::size_t at = 0; found && at < bytes.size(); at += size) {
            const auto piece = bytes.subspan(at, size);
            const auto described = DescribeBytes(piece, identifier, arrange);
            found = described.has_value();
            ink = ink || !IsBlank(piece);
            if (found)
                text += "piece " + std::to_string(at / size + 1) + " of " + std::to_string(bytes.size() / size) +
                        ":\n" + *described;
        }
        if (found && ink) {
            count = int(bytes.size() / size);
            return text;
        }
    }
    return std::nullopt;
}

// Identifies each glyph; arrange may drop or reorder its matches.
template <typename Arrange>
ArrayCheck IdentifyEachGlyph(std::string_view text, const GlyphIdentifier &identifier, std::size_t byteCount,
                             Arrange arrange) {
    return ReportEachGlyph(text, byteCount, [&](const ArrayGlyph &glyph, ArrayCheck &check) {
        if (const auto described = DescribeBytes(glyph.bytes, identifier, arrange)) {
            check.report += *described;
            return;
        }
        int count = 0;
        if (byteCount == 0)
            if (const auto cut = DescribeCut(glyph.bytes, identifier, arrange, count)) {
                check.report += *cut;
                check.glyphs += count - 1;
                return;
            }
        ++check.unidentified;
        check.report += "found in no font, cell and layout";
        // Several glyphs in one array that no cut identifies: the cell tells where one ends.
        const std::vector<std::size_t> sizes = KnownGlyphSizes();
        if (byteCount == 0 && std::ranges::find(sizes, glyph.bytes.size()) == sizes.end())
            for (const std::size_t size : sizes)
                if (glyph.bytes.size() > size && glyph.bytes.size() % size == 0) {
                    check.report += "; " + std::to_string(glyph.bytes.size() / size) + " glyphs of " +
                                    std::to_string(size) + " bytes? pass --size (or --cell) to cut them";
                    break;
                }
        check.report += '\n';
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

std::vector<ArrayCell> CellsFitting(std::string_view text, Layout layout) {
    std::vector<ArrayCell> cells;
    const ArrayText read = ReadArrayText(text);
    if (read.error || read.glyphs.empty())
        return cells;
    for (const auto &[width, height] : kKnownCells) {
        const std::size_t size = LayoutByteCount(layout, width, height);
        if (std::ranges::all_of(read.glyphs, [&](const ArrayGlyph &g) { return g.bytes.size() % size == 0; }))
            cells.push_back(ArrayCell{width, height, layout});
    }
    return cells;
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
