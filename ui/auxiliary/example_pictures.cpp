/*
 * Builds the arrangements of the two built-in glyphs and turns a 16x16 cell into text, either as a
 * picture or as bits. LookedUp makes the arrangements; PictureOf and RowBitTextsOf then read only
 * the row order from them.
 */
#include "example_pictures.h"

#include "example_glyph.h"
#include "glyph_texts/hex_text.h"

namespace tavelin {

namespace {

ArrangementBytes LookedUp(const std::uint8_t *record, std::size_t recordSize, int fontIndex, Scheme scheme) {
    const FontSelection font = SelectFont(fontIndex, {});
    GlyphBytes glyphBytes(std::size_t(font.glyphByteCount), 0); // a 12x12 record arrives in a 16x16 cell
    // The copy checks no bounds, so the record must not be longer than the font's glyphByteCount.
    // Bytes after a shorter record stay zero.
    std::copy(record, record + recordSize, glyphBytes.begin());
    return BuildArrangements(glyphBytes, font, scheme);
}

} // namespace

ArrangementBytes ArrangementsOfSample(Scheme scheme) {
    return LookedUp(kSampleGlyph.data(), kSampleGlyph.size(), kTwelvePixelFontIndex, scheme);
}

ArrangementBytes ArrangementsOfExample16() {
    return LookedUp(kExampleGlyph16.data(), kExampleGlyph16.size(), kDefaultFontIndex, Scheme{});
}

std::string PictureOf(const ArrangementBytes &arrangements, const PictureSettings &settings) {
    const auto &row = arrangements[PositionOf(Arrangement::Row)];
    return TextPicture(AsmDataText(row), 16, int(row.size()), settings);
}

std::array<std::string, 16> RowBitTextsOf(const ArrangementBytes &arrangements) {
    const auto &row = arrangements[PositionOf(Arrangement::Row)];
    const auto bitText = [](std::uint8_t byte) {
        const std::string_view hex = AsmHexOf(byte); // "0A5": the digits are the last two
        return HexToBin(hex.substr(hex.size() - 2));
    };
    std::array<std::string, 16> rows;
    // Two bytes make a row, left half first: row 1 is bytes 2 and 3.
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r] = bitText(row[2 * r]) + bitText(row[2 * r + 1]);
    return rows;
}

} // namespace tavelin
