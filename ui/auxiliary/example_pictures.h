#pragma once
// The example glyphs as a lookup would give them, and their text pictures, all made by the engine,
// so that what the preview and the help diagrams show is what Find shows.

#include <array>
#include <string>

#include "glyph_texts/arrangements.h"
#include "glyph_texts/text_picture.h"

namespace tavelin {

// The arrangements of the 12x12 sample glyph looked up with the 12x12 font under scheme.
ArrangementBytes ArrangementsOfSample(Scheme scheme);

// The arrangements of the 16x16 example glyph looked up with the 16x16 Song font.
ArrangementBytes ArrangementsOfExample16();

// The text picture of a 16x16 cell from its arrangements, drawn from the row-order assembler text.
std::string PictureOf(const ArrangementBytes &arrangements, const PictureSettings &settings);

// The 16 pixel rows of a 16x16 cell as texts of "0"/"1", leftmost pixel first.
std::array<std::string, 16> RowBitTextsOf(const ArrangementBytes &arrangements);

} // namespace tavelin
