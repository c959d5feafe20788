/*
 * Carries a character from the font lookup to a finished list row. The FindGlyph overloads differ
 * only in where the glyph bytes come from; Complete then has the arrangements built, and
 * MakeGlyphRow prints each one as assembler and C text.
 */
#include "glyph_texts/glyph_row.h"

#include "text/utf8.h"

namespace tavelin {

const std::string &GlyphRow::column(int column) const {
    switch (column) {
    case 0:
        return character;
    case 1:
        return fontLabel;
    default:
        // Column 4 is asmTexts[2] and column 9 is cTexts[2]. at() throws std::out_of_range from
        // column 12 up, and for negative columns, which turn into huge indexes.
        return column >= 7 ? cTexts.at(column - 7) : asmTexts.at(column - 2);
    }
}

GlyphRow MakeGlyphRow(std::string character, const FontEntry &font, const ArrangementBytes &arrangements) {
    GlyphRow row;
    row.character = std::move(character);
    row.fontLabel = FontLabel(font);
    for (Arrangement a : kArrangements) {
        row.asmTexts[PositionOf(a)] = AsmDataText(arrangements[PositionOf(a)]);
        row.cTexts[PositionOf(a)] = CDataText(arrangements[PositionOf(a)]);
    }
    row.tag = GlyphTag(font);
    return row;
}

namespace {
LookupResult Complete(LookupResult result, const FontSelection &font, Scheme scheme, char32_t ch,
                      GlyphBytes &glyphBytes, GlyphRow &row) {
    if (result == LookupResult::GlyphFound)
        row = MakeGlyphRow(Utf8(ch), font.entry(), BuildArrangements(glyphBytes, font, scheme));
    return result;
}
} // namespace

LookupResult FindGlyph(const FontSelection &font, Scheme scheme, char32_t ch, GlyphRow &row) {
    GlyphBytes glyphBytes;
    // glyphBytes is passed by reference, so Complete sees what GetDz filled in, whatever order the
    // arguments are evaluated in.
    return Complete(GetDz(font, ch, glyphBytes), font, scheme, ch, glyphBytes, row);
}

LookupResult FindGlyph(const FontImage &image, Scheme scheme, char32_t ch, GlyphRow &row) {
    GlyphBytes glyphBytes;
    return Complete(image.GetDz(ch, glyphBytes), image.font(), scheme, ch, glyphBytes, row);
}

} // namespace tavelin
