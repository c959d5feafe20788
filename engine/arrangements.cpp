#include "arrangements.h"

#include "hex_text.h"

#include <algorithm>

namespace tavelin {
namespace {

constexpr std::array<ArrangementNames, 5> kNames{{
    {"横排", "横排→→", "→→→→"},
    {"下上列排", "下上列排↑↑", "↑↑↑↑"},
    {"上下列排", "上下列排↓↓", "↓↓↓↓"},
    {"下半列排", "下半列排↑↘", "↑↘↑↘"},
    {"上半列排", "上半列排↓↗", "↓↗↓↗"},
}};

std::uint8_t ReverseBits(std::uint8_t b) {
    b = std::uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = std::uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return std::uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

void WriteRowBits(const RowBits &rowBits, GlyphBytes &glyphBytes, int bytesPerRow) {
    for (int r = 0; r < rowBits.size; ++r)
        for (int k = 0; k < bytesPerRow; ++k)
            glyphBytes[r * bytesPerRow + k] = std::uint8_t(rowBits.rows[r] >> (24 - 8 * k));
}

} // namespace

const ArrangementNames &NamesOf(Arrangement arrangement) { return kNames[PositionOf(arrangement)]; }

Arrangement ArrangementAt(int position) {
    return position >= 0 && position < int(kArrangements.size()) ? kArrangements[position] : Arrangement::Row;
}

RowBits RowBitsOf(const GlyphBytes &glyphBytes, int cellSize) {
    RowBits rowBits;
    rowBits.size = cellSize;
    const int bytesPerRow = cellSize / 8;
    for (int r = 0; r < cellSize; ++r) {
        std::uint32_t row = 0;
        for (int k = 0; k < bytesPerRow; ++k)
            row |= std::uint32_t(glyphBytes[r * bytesPerRow + k]) << (24 - 8 * k);
        rowBits.rows[r] = row;
    }
    return rowBits;
}

ArrangementBytes BuildArrangements(GlyphBytes &glyphBytes, const FontSelection &font, Scheme scheme) {
    const int n = font.cellSize;
    const int bands = n / 8;
    RowBits rowBits = RowBitsOf(glyphBytes, n);
    if (font.isTwelvePixel()) {
        TwelveToSixteen(rowBits, scheme);
        WriteRowBits(rowBits, glyphBytes, bands);
    }

    ArrangementBytes out;
    auto &row = out[PositionOf(Arrangement::Row)];
    auto &lsbTop = out[PositionOf(Arrangement::ColumnLsbTop)];
    auto &msbTop = out[PositionOf(Arrangement::ColumnMsbTop)];
    row.assign(glyphBytes.begin(), glyphBytes.end());
    msbTop.assign(font.glyphByteCount, 0);
    lsbTop.assign(font.glyphByteCount, 0);
    for (int c = 1; c <= n; ++c) {
        for (int k = 0; k < bands; ++k) {
            std::uint8_t byte = 0;
            for (int i = 0; i < 8; ++i)
                byte |= std::uint8_t(rowBits.pixel(8 * k + i + 1, c) << (7 - i));
            msbTop[bands * (c - 1) + k] = byte;
            lsbTop[bands * (c - 1) + k] = ReverseBits(byte);
        }
    }
    if (n == 16) {
        auto &halfLsb = out[PositionOf(Arrangement::HalfColumnLsbTop)];
        auto &halfMsb = out[PositionOf(Arrangement::HalfColumnMsbTop)];
        halfLsb.resize(32);
        halfMsb.resize(32);
        for (int c = 0; c < 16; ++c) {
            for (int k = 0; k < 2; ++k) {
                halfMsb[16 * k + c] = msbTop[2 * c + k];
                halfLsb[16 * k + c] = lsbTop[2 * c + k];
            }
        }
    }
    return out;
}

std::string AsmDataText(std::span<const std::uint8_t> bytes) {
    // Every line is "DB " and eight 4-character fields with "h", separated by "," and ended by CR LF.
    constexpr std::size_t kLine = 3 + 8 * 5 + 7 + 2;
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
