#pragma once
// One row of the glyph list: a found character with its font and its ten data texts.

#include <array>
#include <string>

#include "glyph_texts/arrangements.h"

namespace tavelin {

struct GlyphRow {
    std::string character;               // UTF-8, one character
    std::string fontLabel;               // "16*16"
    std::array<std::string, 5> asmTexts; // AsmDataText by arrangement position
    std::array<std::string, 5> cTexts;   // CDataText by arrangement position
    std::string tag;                     // GlyphTag: "163216"

    const std::string &asmText(Arrangement a) const { return asmTexts[PositionOf(a)]; }
    const std::string &cText(Arrangement a) const { return cTexts[PositionOf(a)]; }
    // The list's columns: 0 the character, 1 the font label, 2..6 the assembler texts, 7..11 the C texts.
    const std::string &column(int column) const;

    friend bool operator==(const GlyphRow &, const GlyphRow &) = default;
};

inline constexpr int kGlyphListColumnCount = 12;

GlyphRow MakeGlyphRow(std::string character, const FontEntry &font, const ArrangementBytes &arrangements);

// The whole road from a typed character to its row: lookup, arrangements, texts. row is set only
// when the result is GlyphFound.
LookupResult FindGlyph(const FontSelection &font, Scheme scheme, char32_t ch, GlyphRow &row);
// The same from a font file read once.
LookupResult FindGlyph(const FontImage &image, Scheme scheme, char32_t ch, GlyphRow &row);

} // namespace tavelin
