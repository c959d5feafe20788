#include "font/font_catalogue.h"

#include <charconv>

namespace tavelin {

FontSelection SelectFont(int fontIndex, const std::filesystem::path &fontDir) {
    const FontEntry &entry = kFontCatalogue.at(fontIndex);
    FontSelection selection;
    selection.fontIndex = fontIndex;
    selection.fontPath = fontDir / std::string(entry.fileName); // file names are UTF-8 on disk
    selection.glyphByteCount = entry.glyphByteCount;
    selection.cellSize = entry.cellSize;
    return selection;
}

std::string_view FontLabel(const FontEntry &entry) {
    return entry.comboText.substr(0, 5);
}

std::string GlyphTag(const FontEntry &entry) {
    std::string tag(entry.comboText.substr(0, 2));
    tag += std::to_string(entry.glyphByteCount);
    tag += std::to_string(entry.cellSize);
    return tag;
}

namespace {
int TwoDigits(std::string_view tag, std::size_t at) {
    int value = 0;
    if (tag.size() < at + 2)
        return 0;
    auto [end, error] = std::from_chars(tag.data() + at, tag.data() + at + 2, value);
    return error == std::errc() && end == tag.data() + at + 2 ? value : 0;
}
} // namespace

TagNumbers ParseGlyphTag(std::string_view tag) {
    return {TwoDigits(tag, 0), TwoDigits(tag, 2), TwoDigits(tag, 4)};
}

} // namespace tavelin
