#pragma once
// The diagrams of the help topics, drawn from the example character by the engine. They are laid
// out for a fixed-pitch font in which an ASCII character takes one column and a Chinese character,
// "□", "■" or "◆" two. Lines end with "\n"; the help texts turn that into CR LF.

#include <string>
#include <string_view>

#include "glyph_texts/arrangements.h"
#include "glyph_texts/text_picture.h"

namespace tavelin {

// Columns before the first pixel cell: a right-aligned label of at most four columns and a space.
inline constexpr int kDiagramMargin = 5;

// Columns that text takes in the help pane's font.
int DisplayWidth(std::string_view utf8);

// The 16x16 example with the bit numbers over its columns and the byte names beside its rows.
std::string RowOrderDiagram();

// The 16x16 example with the byte names above and below its columns and the bit numbers beside
// its rows; for the four column and half-column arrangements.
std::string ColumnOrderDiagram(Arrangement arrangement);

// The 12x12 example, and the same glyph in its 16x16 cell two columns and two rows in.
std::string TwelveByTwelveDiagram();
std::string CentredSixteenDiagram();

// The 16x16 example as the picture box draws it with these picture characters.
std::string ExamplePictureDiagram(const PictureSettings &settings);

} // namespace tavelin
