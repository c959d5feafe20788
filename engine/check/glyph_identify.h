#pragma once
// Which glyph of which font, in which layout, a run of bytes is: the fonts of a folder are read once
// into hashes of their records; the bytes are decoded under each layout of each cell and looked up.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "font/glyph.h"
#include "font/glyph_lookup.h"
#include "font/twelve_to_sixteen.h"
#include "layout/layout.h"

namespace tavelin {

struct GlyphMatch {
    std::string fontName;   // "16*16宋体", or the ASCII companion's "asc16"
    int fontIndex = -1;     // in kFontCatalogue; -1 for an ASCII companion; kFontFileIndex for a font file
    std::uint16_t code = 0; // the GB2312 code, or the ASCII code
    char32_t character = 0; // 0 when GB2312 assigns no character to the code
    int width = 0;          // the cell the bytes fill
    int height = 0;
    Layout layout;
    std::optional<Scheme> scheme; // a 12x12 glyph found in a 16x16 cell: where it sits
};

// GlyphMatch::fontIndex of a font file added by path.
inline constexpr int kFontFileIndex = 100;

class GlyphIdentifier {
public:
    // Reads the six fonts and the ASCII companions in folder; files that are missing or unreadable are
    // left out and named in missing().
    explicit GlyphIdentifier(const std::filesystem::path &folder);
    // Searches a font file of any glyph size (8..64) too.
    void AddFontFile(const std::filesystem::path &path, int size);

    // Every font, cell and layout under which bytes are exactly a glyph of the font; a blank glyph
    // matches nothing.
    std::vector<GlyphMatch> Identify(std::span<const std::uint8_t> bytes) const;

    const std::vector<std::string> &missing() const { return missing_; }
    bool empty() const { return tables_.empty(); }

private:
    struct Table {
        std::string name;
        int fontIndex;
        int width;
        int height;
        std::vector<std::uint8_t> records;                              // row-order glyphs one after another
        std::unordered_multimap<std::string_view, std::uint16_t> codes; // a glyph's rows -> its codes
    };
    void Add(Table table);
    void AddFont(const FontImage &image, std::string name, int fontIndex, int cell);
    void Look(const Table &table, const Glyph &glyph, Layout layout, std::optional<Scheme> scheme,
              std::vector<GlyphMatch> &out) const;

    std::vector<Table> tables_;
    std::vector<std::string> missing_;
};

// The name of a layout as glyph tools say it: the window's arrangement name when it is one ("上下列排"),
// otherwise scan and bit order ("列行 逆向"); " 阳码" follows for inverted ink.
std::string LayoutName(Layout layout, int width, int height);

// "中 D6D0, 16*16宋体, 上下列排"; "写 D0B4, 12*12宋体 in 16*16 at 2,2, 横排"; "A 41, asc16, 横排".
std::string MatchText(const GlyphMatch &match);

} // namespace tavelin
