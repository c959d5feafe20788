#pragma once
// The glyph as text: one full-width character per pixel, read back from the row-order assembler text.

#include <string>
#include <string_view>
#include <vector>

#include "glyph_texts/glyph_row.h"

namespace tavelin {

struct PictureSettings {
    std::string displayChar = "■";    // a set pixel
    std::string backgroundChar = "□"; // a clear pixel while backgroundOn
    bool backgroundOn = true;         // otherwise a clear pixel is two spaces
};

// The picture of the glyph whose row-order AsmDataText is trs: tHang lines of
// 8 * (tOneWord / tHang) cells, each line ending with CR LF. Sizes that no glyph has (tHang outside
// 1..kMaxPictureRows, tOneWord not a whole number of bytes per row, more than kMaxPictureRowBytes a
// row) give an empty picture.
inline constexpr int kMaxPictureRows = 256;
inline constexpr int kMaxPictureRowBytes = 32;
std::string TextPicture(std::string_view trs, int tHang, int tOneWord, const PictureSettings &settings);

// The picture of a glyph list row, sized by its tag.
std::string TextPictureOfRow(const GlyphRow &row, const PictureSettings &settings);

// The lines of a text whose lines end with CR LF, without their line ends; text after the last
// CR LF, if any, is the last line.
std::vector<std::string> CrLfLines(std::string_view text);

// What the picture box holds before the first picture: a 48 x 48 layout ruler.
std::string StartupRuler();

} // namespace tavelin
