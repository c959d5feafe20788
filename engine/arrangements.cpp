/*
 * Turns the row-wise bytes of a glyph into up to five display arrangements and writes bytes out as
 * assembler or C source text. BuildArrangements first repositions a twelve-pixel glyph in its
 * 16x16 cell, then encodes the result once for each arrangement that LayoutOf allows at that cell
 * size. The repositioning goes through RowBits, one 32-bit word per row with the first byte in the
 * top bits. The text functions work on any byte sequence, and nothing here keeps state between
 * calls.
 */
#include "arrangements.h"

#include "hex_text.h"

#include <algorithm>

namespace tavelin {
namespace {

// NamesOf indexes this table with PositionOf, so the entries must stay in that order.
constexpr std::array<ArrangementNames, 5> kNames{{
    {"横排", "横排→→", "→→→→"},
    {"下上列排", "下上列排↑↑", "↑↑↑↑"},
    {"上下列排", "上下列排↓↓", "↓↓↓↓"},
    {"下半列排", "下半列排↑↘", "↑↘↑↘"},
    {"上半列排", "上半列排↓↗", "↓↗↓↗"},
}};

// Reverses RowBitsOf: with two bytes per row, the word 0xA5C30000 gives A5 and C3.
void WriteRowBits(const RowBits &rowBits, GlyphBytes &glyphBytes, int bytesPerRow) {
    for (int r = 0; r < rowBits.size; ++r)
        for (int k = 0; k < bytesPerRow; ++k)
            glyphBytes[r * bytesPerRow + k] = std::uint8_t(rowBits.rows[r] >> (24 - 8 * k));
}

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
        // The half-column arrangements exist for 16x16 cells alone; at other sizes
        // BuildArrangements leaves their slots as they were initialised.
        if (cellSize != 16)
            return std::nullopt;
        return Layout{Scan::Pages,
                      arrangement == Arrangement::HalfColumnLsbTop ? BitOrder::LsbFirst : BitOrder::MsbFirst,
                      Ink::Positive};
    }
    return std::nullopt;
}

// A position outside the list, such as -1, falls back to Row.
Arrangement ArrangementAt(int position) {
    return position >= 0 && position < int(kArrangements.size()) ? kArrangements[position] : Arrangement::Row;
}

RowBits RowBitsOf(const GlyphBytes &glyphBytes, int cellSize) {
    RowBits rowBits;
    rowBits.size = cellSize;
    // The cell size must be a multiple of 8 and at most 32. At 24, the bytes A5 C3 0F become
    // 0xA5C30F00.
    const int bytesPerRow = cellSize / 8;
    for (int r = 0; r < cellSize; ++r) {
        std::uint32_t row = 0;
        for (int k = 0; k < bytesPerRow; ++k)
            row |= std::uint32_t(glyphBytes[r * bytesPerRow + k]) << (24 - 8 * k);
        rowBits.rows[r] = row;
    }
    return rowBits;
}

void PlaceTwelveInSixteen(GlyphBytes &glyphBytes, Scheme scheme) {
    RowBits rowBits = RowBitsOf(glyphBytes, 16);
    TwelveToSixteen(rowBits, scheme);
    WriteRowBits(rowBits, glyphBytes, 2);
}

// For a twelve-pixel font the caller's glyphBytes are changed in place, so a second call on the
// same buffer would reposition them again.
ArrangementBytes BuildArrangements(GlyphBytes &glyphBytes, const FontSelection &font, Scheme scheme) {
    const int n = font.cellSize;
    if (font.isTwelvePixel())
        PlaceTwelveInSixteen(glyphBytes, scheme);
    const Glyph glyph = Glyph::FromRows(n, n, glyphBytes);
    ArrangementBytes out;
    for (const Arrangement arrangement : kArrangements)
        if (const auto layout = LayoutOf(arrangement, n))
            out[PositionOf(arrangement)] = EncodeGlyph(glyph, *layout);
    return out;
}

std::string AsmDataText(std::span<const std::uint8_t> bytes) {
    // Every line is "DB " and eight 4-character fields with "h", separated by "," and ended by CR LF.
    constexpr std::size_t kLine = 3 + 8 * 5 + 7 + 2;
    // Room is reserved for full lines and cut at the end: 9 bytes reserve 2 * 52 = 104 characters
    // and use 52 + 10 = 62.
    std::string text((bytes.size() + 7) / 8 * kLine, ' ');
    char *out = text.data();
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
    return text;
}

std::string CDataText(std::span<const std::uint8_t> bytes) {
    // Eight "0x" entries a line; every line but the last ends with "," CR LF.
    std::string text(bytes.size() * 5 + bytes.size() / 8 * 2, ' ');
    char *out = text.data();
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        out = std::copy_n(CLiteralOf(bytes[k]).data(), 4, out);
        // Leaving before the comma and line break keeps both off the last entry, even when it
        // fills a line: 8 bytes give 39 characters of the 42 reserved.
        if (k + 1 == bytes.size())
            break;
        *out++ = ',';
        if (k % 8 == 7)
            out = std::copy_n("\r\n", 2, out);
    }
    text.resize(std::size_t(out - text.data()));
    return text;
}

} // namespace tavelin
