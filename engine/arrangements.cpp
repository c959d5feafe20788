#include "arrangements.h"

#include "hex_text.h"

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
    std::string text;
    text.reserve(bytes.size() / 8 * 52);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        const bool lineStart = k % 8 == 0;
        const bool lineEnd = k % 8 == 7 || k + 1 == bytes.size();
        if (lineStart)
            text += "DB ";
        const std::string_view hex = AsmHexOf(bytes[k]);
        text.append(4 - hex.size(), ' ');
        text += hex;
        text += lineEnd ? "h\r\n" : "h,";
    }
    return text;
}

std::string CDataText(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() / 8 * 42);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        text += CLiteralOf(bytes[k]);
        if (k + 1 == bytes.size())
            break;
        text += k % 8 == 7 ? ",\r\n" : ",";
    }
    return text;
}

} // namespace tavelin
