#pragma once
// A display page as a picture file: true size or zoomed with a faint pixel grid, as PNG (through
// libpng) in the chosen colours, or as a plain black-and-white PBM.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "font/glyph.h"

namespace tavelin {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

struct DisplayColours {
    Rgb ink{0, 0, 0};
    Rgb paper{255, 255, 255};
};

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // rows top to bottom, three bytes a pixel

    Rgb at(int x, int y) const {
        const std::size_t k = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
        return {rgb[k], rgb[k + 1], rgb[k + 2]};
    }
};

// The zoom from which a grid is drawn: below it a grid line would eat half of every pixel.
inline constexpr int kGridZoom = 3;

// Each display pixel as a zoom×zoom block. From kGridZoom on, with grid, a one-pixel line of a colour
// a fifth of the way from paper to ink runs between blocks and round the edge (the picture is then one
// pixel wider and higher, and each block keeps zoom - 1 pixels of its own colour).
RgbImage DisplayImage(const Glyph &page, int zoom, const DisplayColours &colours, bool grid = true);

// The picture as a PNG file's bytes; nothing when libpng fails.
std::optional<std::string> PngBytes(const RgbImage &image);
// A PNG file's pixels as RGB; nothing when the bytes are not a PNG.
std::optional<RgbImage> ReadPng(std::string_view bytes);

// The page as a binary PBM (P4, ink black), each pixel a zoom×zoom block.
std::string PbmBytes(const Glyph &page, int zoom = 1);

} // namespace tavelin
