#pragma once
// A string that does not fit its box, drawn as the display shows it with the overflow marked.

#include "display/display_image.h"
#include "display/text_fit.h"

namespace tavelin {

// The colours of the display pixels outside the box.
inline constexpr DisplayColours kOverflowColours{{190, 0, 0}, {255, 205, 205}};

// The lines of fit drawn from the top left on a display as large as the box or the text, whichever is
// larger, each display pixel zoom×zoom; the pixels outside the box in kOverflowColours.
RgbImage OverflowPicture(const GlyphSource &font, const TextFit &fit, const FitBox &box, int zoom,
                         const DisplayColours &colours = {});

} // namespace tavelin
