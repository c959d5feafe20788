#include "formats/whole_font.h"

#include <algorithm>

#include "text/code_page_936.h"

namespace tavelin {

CharacterSet WholeFontCharacters(const GlyphSource &source) {
    CharacterSet characters;
    Glyph glyph;
    const auto inked = [&] { return std::ranges::any_of(glyph.rows, [](std::uint8_t byte) { return byte != 0; }); };
    for (char32_t ch = kFirstAscii; ch <= kLastAscii; ++ch) {
        if (source.Find(ch, glyph) == LookupResult::GlyphFound && (ch == U' ' || inked()))
            characters.Add(ch, {});
    }
    for (int index = 0; index < kGb2312CodeCount; ++index) {
        // A code may stand for more than one character; take the first the lookup finds it by.
        for (const char32_t ch : Gb2312Characters(CodeOfRecord(index))) {
            if (source.Find(ch, glyph) == LookupResult::GlyphFound && (ch == U'\u3000' || inked())) {
                characters.Add(ch, {});
                break;
            }
        }
    }
    return characters;
}

} // namespace tavelin
