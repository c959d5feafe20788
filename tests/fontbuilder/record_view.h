/*
 * Finds a character's record in a built font file and reads its pixels, and fills in the options
 * for a build. A code leads to a fixed-size record, and row and column to one bit in it; the
 * picture is made by asking for each pixel this way. It all relies on records lying back to back
 * from the start of the file.
 */
#pragma once
// Build options for the tests, and reading records and pixels back out of a built font file.

#include <cstdint>
#include <string>
#include <string_view>

#include "font/glyph_lookup.h"
#include "font_builder.h"
#include "glyph_cell.h"

namespace tavelin::testing {

// The code must have a record index, as the result is dereferenced unchecked. The returned view
// points into the caller's bytes, which must outlive it.
inline std::string_view RecordOf(std::string_view fontFile, int size, std::uint16_t code) {
    const int recordSize = fontbuilder::RecordSize(size);
    return fontFile.substr(std::size_t(*RecordIndex(code)) * recordSize, recordSize);
}

inline bool Inked(std::string_view fontFile, int size, std::uint16_t code, int row, int column) {
    const auto record = RecordOf(fontFile, size, code);
    const auto byte =
        static_cast<unsigned char>(record[std::size_t(row) * fontbuilder::BytesPerRow(size) + column / 8]);
    // The leftmost pixel is bit 7: column 10 is in the row's second byte, under mask 0x20.
    return (byte & (0x80 >> (column % 8))) != 0;
}

// The record drawn as rows of '#' and '.', for readable failure messages.
inline std::string Picture(std::string_view fontFile, int size, std::uint16_t code) {
    std::string picture;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column)
            picture += Inked(fontFile, size, code, row, column) ? '#' : '.';
        picture += '\n';
    }
    return picture;
}

inline fontbuilder::BuildOptions Options(const std::filesystem::path &source, int size, const std::string &face = {},
                                         bool traditional = false) {
    fontbuilder::BuildOptions options;
    options.source = source;
    options.size = size;
    options.face = face;
    options.traditional = traditional;
    return options;
}

// An empty record counts as blank too.
inline bool Blank(std::string_view record) {
    return record.find_first_not_of('\0') == std::string_view::npos;
}

} // namespace tavelin::testing
