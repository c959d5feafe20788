#pragma once
// Whether a string fits a box on a dot-matrix display: its lines measured as the display draws them
// (hanzi a cell wide, printable ASCII half a cell, "\n" a new line, a line one cell high), as written or
// wrapped at the box's width.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "font/glyph_source.h"

namespace tavelin {

struct FitBox {
    int width = 0;
    int height = 0;
    friend bool operator==(const FitBox &, const FitBox &) = default;
};

// "128x16" (or "128×16") as a box of 1 to 65535 pixels each way; nothing when malformed.
std::optional<FitBox> ParseFitBox(std::string_view text);
std::string FitBoxText(const FitBox &box);

struct FittedLine {
    std::string text; // UTF-8, without the spaces a wrap ends it with
    int width = 0;    // pixels, trailing spaces not counted: they draw nothing
};

struct TextFit {
    std::vector<FittedLine> lines;
    int lineHeight = 0;
    std::vector<char32_t> missing; // characters no font has, each once, in order; measured a cell wide

    int widest() const;
    int height() const { return int(lines.size()) * lineHeight; }
    // Pixels past the box's right and bottom edges; 0 when inside.
    int tooWide(const FitBox &box) const { return std::max(0, widest() - box.width); }
    int tooTall(const FitBox &box) const { return std::max(0, height() - box.height); }
};

// Measures strings in a stack of fonts: the first that has a character draws it, so a fallback font
// supplies what the main one lacks. Widths are remembered per character.
class TextMeasure {
public:
    // fonts: the main font first; none may be null, and they must outlive the measure.
    explicit TextMeasure(std::vector<const GlyphSource *> fonts);

    int lineHeight() const { return lineHeight_; }
    // The lines of utf8Text: split at "\n" (a final "\n" starts no line), and with wrapWidth > 0 also
    // wrapped to it as the display does: between any two characters where one is not ASCII (between
    // hanzi), after the spaces of Latin text, and inside a word only when the word alone is wider.
    // Other control characters draw nothing.
    TextFit Fit(std::string_view utf8Text, int wrapWidth = 0);

private:
    struct Measured {
        int width;
        bool found;
    };
    Measured Measure(char32_t ch);

    std::vector<const GlyphSource *> fonts_;
    int lineHeight_ = 0;
    std::unordered_map<char32_t, Measured> widths_;
};

} // namespace tavelin
