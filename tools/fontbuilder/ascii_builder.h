#pragma once
// Building a half-width ASCII companion file: records for 0x20..0x7E in code order, each the glyph's
// pixel rows top to bottom in ceil(width / 8) bytes a row, bit 7 the leftmost pixel, no header
// (engine/ascii_font.h reads them).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavelin::fontbuilder {

struct AsciiBuildOptions {
    std::filesystem::path source;
    std::string face;             // see SourceRequest::face
    int height = 16;              // 8..64: the cell is AsciiFontForSize's, about height / 2 wide
    std::optional<int> pixelSize; // the size the source is rendered at; height when not given
    std::optional<int> threshold; // grey rendering with this ink threshold; monochrome when not given
};

struct AsciiBuildReport {
    std::string file; // the bytes of the file
    int width = 0;
    int height = 0;
    std::string sourceName;
    int baseline = 0;
    int filled = 0;               // characters with ink (the space aside)
    std::vector<char32_t> missed; // visible characters the source lacks, left blank
};

// Renders the 95 printable ASCII characters of the source into a companion file. Nothing, with the
// reason in error, when the source cannot be opened, has no glyphs at that size or no ASCII glyphs.
std::optional<AsciiBuildReport> BuildAsciiFile(const AsciiBuildOptions &options, std::string &error);

} // namespace tavelin::fontbuilder
