// A display page of any text, size and start point, from fuzzed font files.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "display/display_page.h"
#include "font/ascii_font.h"
#include "font/font_catalogue.h"
#include "fuzz_support.h"

using namespace tavelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 8)
        return 0;
    // Six bytes of settings, a byte for the font file's length in records, then the text.
    DisplayOptions options;
    options.width = data[0] % 160 + 1;
    options.height = data[1] % 96 + 1;
    options.x = int(data[2]) - 64;
    options.y = int(data[3]) - 64;
    const int fontIndex = data[4] % int(kFontCatalogue.size());
    const bool native = data[5] & 1;
    const std::size_t records = data[6];
    const std::string_view text(reinterpret_cast<const char *>(data + 7), size - 7);

    // Font files of a fuzzed length, their bytes taken from the text, so that glyphs are found, missing
    // or cut short.
    const FontEntry &entry = kFontCatalogue[fontIndex];
    const AsciiFontEntry &ascii = *AsciiFontForHeight(entry.cellSize == 24 ? 24 : native && fontIndex == 0 ? 12 : 16);
    std::string font(records * std::size_t(entry.recordSize), '\x5A');
    std::copy_n(text.begin(), std::min(text.size(), font.size()), font.begin());
    fuzz::WriteBytes(fuzz::ScratchFolder() / std::filesystem::u8path(entry.fileName), font);
    fuzz::WriteBytes(fuzz::ScratchFolder() / ascii.fileName,
                     std::string(std::size_t(records % 2 ? kAsciiRecordCount * ascii.recordSize() : records), '\x81'));

    GlyphSourceOptions sourceOptions;
    sourceOptions.fontIndex = fontIndex;
    sourceOptions.fontDir = fuzz::ScratchFolder();
    sourceOptions.twelveCell = native ? TwelveCell::Native : TwelveCell::Sixteen;
    const GlyphSource source(sourceOptions);
    const DisplayPage page = RenderDisplayPage(source, text, options);
    fuzz::Check(page.pixels.width == options.width && page.pixels.height == options.height, "the display's size");
    fuzz::Check(page.pixels.rows.size() == std::size_t(options.height * page.pixels.rowBytes()), "whole rows");
    fuzz::Check(page.clipped >= 0 && std::size_t(page.clipped) <= text.size(), "clipped characters counted");
    std::vector<char32_t> missing = page.missing;
    std::ranges::sort(missing);
    fuzz::Check(std::ranges::adjacent_find(missing) == missing.end(), "each missing character once");
    return 0;
}
