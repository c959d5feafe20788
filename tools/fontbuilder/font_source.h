#pragma once
// A font that FreeType reads, opened at one pixel size: bitmap fonts (PCF, gzip-compressed PCF, BDF)
// through their strike of that size, outline fonts (TTF, OTF, TTC) rendered at it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "glyph_cell.h"

namespace tavelin::fontbuilder {

struct SourceRequest {
    std::filesystem::path path;
    std::string face; // a family name ("Noto Serif CJK SC"), "family style", or a face index; empty: face 0
    int pixelSize = 16;
    std::optional<int> threshold; // grey rendering, ink where coverage >= threshold (1..255); else monochrome
};

class FontSource {
public:
    // The opened font, or nullptr with the reason in error.
    static std::unique_ptr<FontSource> Open(const SourceRequest &request, std::string &error);
    ~FontSource();
    FontSource(const FontSource &) = delete;
    FontSource &operator=(const FontSource &) = delete;

    // "Noto Serif CJK SC Regular"
    std::string faceName() const;
    // True for fonts whose only character map is indexed by GB2312 codes (such as guob16.pcf.gz);
    // they are asked by code, not by Unicode character.
    bool indexedByGb2312() const;
    // The row of the baseline that the font's own metrics suggest in a cell of cellSize rows.
    int suggestedBaseline(int cellSize) const;

    // The glyph of a Unicode character, or nothing when the font lacks it or cannot render it.
    std::optional<GlyphBitmap> RenderCharacter(char32_t ch);
    // The glyph of a GB2312 code, for fonts indexed by GB2312.
    std::optional<GlyphBitmap> RenderGb2312(std::uint16_t code);

    struct Impl; // FreeType's objects, kept out of this header

private:
    explicit FontSource(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace tavelin::fontbuilder
