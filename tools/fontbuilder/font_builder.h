#pragma once
// Building a GB2312 dot-matrix font file in the layout the program reads: no header, records in GB2312
// order from 0xA1A1 to 0xF7FE (87 zones of 94), rows top to bottom, bit 7 the leftmost pixel; slots
// without a character, and characters the source lacks, are zero records.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "font_source.h"

namespace tavelin::fontbuilder {

struct BuildOptions {
    std::filesystem::path source;
    std::string face;             // see SourceRequest::face
    int size = 16;                // 8..64: the glyph size of the file
    std::optional<int> pixelSize; // the size the source is rendered at; size when not given
    std::optional<int> threshold; // grey rendering with this ink threshold; monochrome when not given
    bool traditional = false;     // each hanzi slot holds the traditional form of its character
};

struct BuildReport {
    std::string fontFile; // the bytes of the file
    int size = 0;
    std::string sourceName;            // the face the glyphs came from
    int baseline = -1;                 // the row the glyphs stand on; -1 when they were not placed by a baseline
    int filled = 0;                    // GB2312 characters whose record has ink
    std::vector<std::uint16_t> missed; // GB2312 characters left blank, A1A1 (a blank space) aside
    std::vector<std::uint16_t> keptSimplified; // --traditional: slots whose traditional form the font lacks
};

// Renders every GB2312 character of the source into a font file. Nothing, with the reason in error,
// when the source cannot be opened, has no glyphs at that size or fills no GB2312 character.
std::optional<BuildReport> BuildFontFile(const BuildOptions &options, std::string &error);

// The records (the font file's size x size layout) of the characters the source has, placed on the
// baseline that the source's hanzi take in BuildFontFile; the characters it lacks are left out.
std::optional<std::vector<std::pair<char32_t, std::string>>>
BuildGlyphRecords(const BuildOptions &options, std::u32string_view characters, std::string &error);

// Converts a classic column-wise 24x24 hanzi file (and, if given, its symbol file) into a font file.
std::optional<BuildReport> BuildFromColumn24(const std::filesystem::path &hanzi,
                                             const std::optional<std::filesystem::path> &symbols, std::string &error);

// Fills report.filled and report.missed from report.fontFile.
void CountCoverage(BuildReport &report);

} // namespace tavelin::fontbuilder
