/*
 * Draws measured lines once as display pixels, colours those pixels twice and combines the two
 * pictures. Display pixels inside the box keep the caller's colours; those right of it or below it
 * are copied from the picture in the overflow colours.
 */
#include "display/overflow_picture.h"

#include <algorithm>

#include "display/display_page.h"

namespace tavelin {

RgbImage OverflowPicture(const GlyphSource &font, const TextFit &fit, const FitBox &box, int zoom,
                         const DisplayColours &colours) {
    zoom = std::max(1, zoom);
    std::string text;
    for (std::size_t i = 0; i < fit.lines.size(); ++i)
        text += (i > 0 ? "\n" : "") + fit.lines[i].text;
    // Wide enough for the widest line, so that the display draws the lines as they were measured.
    const DisplayOptions display{std::max(box.width, fit.widest()), std::max(box.height, fit.height()), 0, 0};
    const DisplayPage page = RenderDisplayPage(font, text, display);
    RgbImage picture = DisplayImage(page.pixels, zoom, colours);
    const RgbImage outside = DisplayImage(page.pixels, zoom, kOverflowColours);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Division leads back to display pixels: at zoom 3 with a box 16 wide, x = 47 is
            // column 15 and inside, x = 48 is column 16 and outside.
            if (x / zoom < box.width && y / zoom < box.height)
                continue;
            const std::size_t k = (std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 3;
            std::copy_n(outside.rgb.begin() + std::ptrdiff_t(k), 3, picture.rgb.begin() + std::ptrdiff_t(k));
        }
    }
    return picture;
}

} // namespace tavelin
