#pragma once
// The five byte orders of a glyph that LCD controllers are wired for, and their data texts.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "font/font_catalogue.h"
#include "font/glyph_lookup.h"
#include "font/twelve_to_sixteen.h"
#include "layout/layout.h"

namespace tavelin {

enum class Arrangement { Row, ColumnLsbTop, ColumnMsbTop, HalfColumnLsbTop, HalfColumnMsbTop };

inline constexpr std::array<Arrangement, 5> kArrangements{Arrangement::Row, Arrangement::ColumnLsbTop,
                                                          Arrangement::ColumnMsbTop, Arrangement::HalfColumnLsbTop,
                                                          Arrangement::HalfColumnMsbTop};

struct ArrangementNames {
    std::string_view name;      // "横排": export headings and the data-text labels
    std::string_view comboText; // "横排→→": the arrangement drop-down list
    std::string_view arrows;    // "→→→→": the arrow label beside the data text
};

const ArrangementNames &NamesOf(Arrangement arrangement);
inline int PositionOf(Arrangement arrangement) {
    return static_cast<int>(arrangement);
}
// The layout an arrangement is: 横排 rows/msb-first, 下上列排 columns/lsb-first, 上下列排 columns/msb-first,
// 下半列排 pages/lsb-first, 上半列排 pages/msb-first; the last two only for 16-pixel cells.
std::optional<Layout> LayoutOf(Arrangement arrangement, int cellSize);
// Arrangement at position 0..4 of the drop-down list; out-of-range positions give Row.
Arrangement ArrangementAt(int position);

// The bytes of each arrangement, by position; the half-column ones are empty for 24-pixel cells.
using ArrangementBytes = std::array<std::vector<std::uint8_t>, 5>;

// Derives the five arrangements from glyphBytes. For the 12x12 font the glyph is first moved by the
// scheme and glyphBytes is rewritten with the moved glyph.
ArrangementBytes BuildArrangements(GlyphBytes &glyphBytes, const FontSelection &font, Scheme scheme);
// Only the bytes of one arrangement, the same as BuildArrangements gives at its position, into out.
void BuildArrangement(GlyphBytes &glyphBytes, const FontSelection &font, Scheme scheme, Arrangement arrangement,
                      std::vector<std::uint8_t> &out);

// "DB " lines of eight right-aligned "h" fields, each line 50 characters and CR LF.
std::string AsmDataText(std::span<const std::uint8_t> bytes);
// Lines of eight "0x" entries; every line but the last ends with "," CR LF.
std::string CDataText(std::span<const std::uint8_t> bytes);
// The same texts appended to out, for writers that reuse one buffer.
void AppendAsmDataText(std::string &out, std::span<const std::uint8_t> bytes);
void AppendCDataText(std::string &out, std::span<const std::uint8_t> bytes);

} // namespace tavelin
