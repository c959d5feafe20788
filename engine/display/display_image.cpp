/*
 * Turns a glyph page into picture data and reads PNG data back into pixels. DisplayImage paints an
 * RgbImage that PngBytes encodes, and ReadPng gives the same kind of image from PNG bytes.
 * PbmBytes goes straight from the page to packed bits, without colours or grid.
 */
#include "display/display_image.h"

#include <png.h>

namespace tavelin {
namespace {

Rgb Mix(Rgb from, Rgb to, int fifths) {
    // Computed in int because the difference can be negative: from 255 to 0 with one fifth gives
    // 255 - 51 = 204.
    const auto mix = [&](int a, int b) { return std::uint8_t(a + (b - a) * fifths / 5); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)};
}

} // namespace

RgbImage DisplayImage(const Glyph &page, int zoom, const DisplayColours &colours, bool grid) {
    zoom = std::max(1, zoom);
    grid = grid && zoom >= kGridZoom;
    RgbImage image;
    // Each block's line lies on its left and top side, so one extra pixel closes the right and
    // bottom edges: 8 pixels at zoom 4 make 33.
    image.width = page.width * zoom + (grid ? 1 : 0);
    image.height = page.height * zoom + (grid ? 1 : 0);
    image.rgb.resize(std::size_t(image.width) * std::size_t(image.height) * 3);
    const Rgb line = Mix(colours.paper, colours.ink, 1);
    std::uint8_t *out = image.rgb.data();
    for (int y = 0; y < image.height; ++y) {
        const bool lineRow = grid && y % zoom == 0;
        // The closing line lies past the last block, so the index is clamped: with 16 rows at zoom
        // 3, y = 48 would give row 16.
        const int r = std::min(page.height - 1, y / zoom);
        for (int x = 0; x < image.width; ++x) {
            Rgb colour;
            if (lineRow || (grid && x % zoom == 0))
                colour = line;
            else
                colour = page.pixel(r, std::min(page.width - 1, x / zoom)) ? colours.ink : colours.paper;
            *out++ = colour.r;
            *out++ = colour.g;
            *out++ = colour.b;
        }
    }
    return image;
}

std::optional<std::string> PngBytes(const RgbImage &image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no buffer, libpng only reports the size needed; the second call writes the data. A row
    // stride of 0 means rows without padding.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgb.data(), 0, nullptr))
        return std::nullopt;
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgb.data(), 0, nullptr))
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

std::optional<RgbImage> ReadPng(std::string_view bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return std::nullopt;
    // Setting the format after the header is read makes libpng convert the pixels to three bytes
    // each, whatever the file stores.
    png.format = PNG_FORMAT_RGB;
    RgbImage image;
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

std::string PbmBytes(const Glyph &page, int zoom) {
    zoom = std::max(1, zoom);
    const int width = page.width * zoom;
    const int height = page.height * zoom;
    std::string bytes = "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    // PBM rows are padded to whole bytes, so 12 pixels take 2 bytes.
    const std::size_t rowBytes = std::size_t(width + 7) / 8;
    std::string row(rowBytes, '\0');
    for (int y = 0; y < height; ++y) {
        // The row buffer is reused and bits are only ever set, so the previous row must be cleared
        // first.
        std::fill(row.begin(), row.end(), '\0');
        // The leftmost pixel is the highest bit and a set bit is black: x = 10 sets 0x20 in byte
        // 1.
        for (int x = 0; x < width; ++x)
            if (page.pixel(y / zoom, x / zoom))
                row[std::size_t(x / 8)] = char(row[std::size_t(x / 8)] | (0x80 >> (x % 8)));
        bytes += row;
    }
    return bytes;
}

} // namespace tavelin
