/*
 * Derives the byte orders of a glyph and prints bytes as assembler or C data text. The build
 * functions first place a twelve-pixel glyph in the caller's buffer, then read that buffer as rows
 * and encode it with the layout that LayoutOf returns. Names and output slots share one index,
 * PositionOf. The Append functions write through a raw pointer into a string that is sized
 * beforehand and trimmed afterwards.
 */
#include "glyph_texts/arrangements.h"

#include "glyph_texts/hex_text.h"

#include <algorithm>

namespace tavelin {
namespace {

// Indexed by PositionOf, so the entries must follow the declaration order of Arrangement; a new
// enumerator also needs a place in kArrangements and a case in LayoutOf.
constexpr std::array<ArrangementNames, 5> kNames{{
    {"横排", "横排→→", "→→→→"},
    {"下上列排", "下上列排↑↑", "↑↑↑↑"},
    {"上下列排", "上下列排↓↓", "↓↓↓↓"},
    {"下半列排", "下半列排↑↘", "↑↘↑↘"},
    {"上半列排", "上半列排↓↗", "↓↗↓↗"},
}};

} // namespace

const ArrangementNames &NamesOf(Arrangement arrangement) {
    return kNames[PositionOf(arrangement)];
}

std::optional<Layout> LayoutOf(Arrangement arrangement, int cellSize) {
    switch (arrangement) {
    case Arrangement::Row:
        return kRowLayout;
    case Arrangement::ColumnLsbTop:
        return Layout{Scan::Columns, BitOrder::LsbFirst, Ink::Positive};
    case Arrangement::ColumnMsbTop:
        return Layout{Scan::Columns, BitOrder::MsbFirst, Ink::Positive};
    case Arrangement::HalfColumnLsbTop:
    case Arrangement::HalfColumnMsbTop:
        if (cellSize != 16)
            return std::nullopt;
        return Layout{Scan::Pages,
                      arrangement == Arrangement::HalfColumnLsbTop ? BitOrder::LsbFirst : BitOrder::MsbFirst,
                      Ink::Positive};
    }
    return std::nullopt;
}

Arrangement ArrangementAt(int position) {
    return position >= 0 && position < int(kArrangements.size()) ? kArrangements[position] : Arrangement::Row;
}

ArrangementBytes BuildArrangements(GlyphBytes &glyphBytes, const FontSelection &font, Scheme scheme) {
    const int n = font.cellSize;
    // Must run before FromRows, which reads the moved bytes. It changes the caller's buffer on
    // each call, so pass freshly looked-up bytes, not ones an earlier build has moved.
    if (font.isTwelvePixel())
        PlaceTwelveInSixteen(glyphBytes, scheme);
    const Glyph glyph = Glyph::FromRows(n, n, glyphBytes);
    ArrangementBytes out;
    for (const Arrangement arrangement : kArrangements)
        if (const auto layout = LayoutOf(arrangement, n))
            out[PositionOf(arrangement)] = EncodeGlyph(glyph, *layout);
    return out;
}

void BuildArrangement(GlyphBytes &glyphBytes, const FontSelection &font, Scheme scheme, Arrangement arrangement,
                      std::vector<std::uint8_t> &out) {
    // Placement precedes the layout check, so glyphBytes is rewritten even when out ends up empty.
    if (font.isTwelvePixel())
        PlaceTwelveInSixteen(glyphBytes, scheme);
    const auto layout = LayoutOf(arrangement, font.cellSize);
    if (!layout) {
        out.clear();
        return;
    }
    out.resize(LayoutByteCount(*layout, font.cellSize, font.cellSize));
    EncodeGlyph(Glyph::FromRows(font.cellSize, font.cellSize, glyphBytes), *layout, out);
}

void AppendAsmDataText(std::string &text, std::span<const std::uint8_t> bytes) {
    // Every line is "DB " and eight 4-character fields with "h", separated by "," and ended by CR LF.
    constexpr std::size_t kLine = 3 + 8 * 5 + 7 + 2;
    const std::size_t start = text.size();
    // Rounds up to whole lines: 9 bytes take 2 * 52 = 104 characters, of which 52 + 10 = 62 are
    // used. The pointer is fetched after this resize because growing may move the string.
    text.resize(start + (bytes.size() + 7) / 8 * kLine);
    char *out = text.data() + start;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        if (k % 8 == 0)
            out = std::copy_n("DB ", 3, out);
        out = std::copy_n(AsmFieldOf(bytes[k]).data(), 4, out);
        *out++ = 'h';
        if (k % 8 == 7 || k + 1 == bytes.size())
            out = std::copy_n("\r\n", 2, out);
        else
            *out++ = ',';
    }
    text.resize(std::size_t(out - text.data()));
}

void AppendCDataText(std::string &text, std::span<const std::uint8_t> bytes) {
    // Eight "0x" entries a line; every line but the last ends with "," CR LF.
    const std::size_t start = text.size();
    // An upper bound: 8 bytes take 42 characters here and use 39, since the last entry gets
    // neither comma nor line end.
    text.resize(start + bytes.size() * 5 + bytes.size() / 8 * 2);
    char *out = text.data() + start;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        out = std::copy_n(CLiteralOf(bytes[k]).data(), 4, out);
        if (k + 1 == bytes.size())
            break;
        *out++ = ',';
        if (k % 8 == 7)
            out = std::copy_n("\r\n", 2, out);
    }
    text.resize(std::size_t(out - text.data()));
}

std::string AsmDataText(std::span<const std::uint8_t> bytes) {
    std::string text;
    AppendAsmDataText(text, bytes);
    return text;
}

std::string CDataText(std::span<const std::uint8_t> bytes) {
    std::string text;
    AppendCDataText(text, bytes);
    return text;
}

} // namespace tavelin
