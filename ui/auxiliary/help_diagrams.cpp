#include "help_diagrams.h"

#include <vector>

#include "example_pictures.h"
#include "glyph_texts/text_picture.h"

namespace tavelin {

namespace {

constexpr int kCells = 16;
constexpr int kCellWidth = 2; // a picture character is as wide as two ASCII characters
const std::string kIndent(kDiagramMargin, ' ');

// The first count cells of a picture line (each cell is one character of the picture).
std::string FirstCells(const std::string &line, int count) {
    std::size_t at = 0;
    for (int cell = 0; cell < count && at < line.size(); ++cell) {
        ++at;
        while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80)
            ++at; // continuation bytes of the same character
    }
    return line.substr(0, at);
}

// A line of labels, each put at a given column, left to right.
class LabelLine {
public:
    void put(int column, std::string_view label) {
        if (width_ < column)
            text_.append(std::size_t(column - width_), ' ');
        text_ += label;
        width_ = std::max(width_, column) + DisplayWidth(label);
    }
    std::string text() const { return text_ + "\n"; }

private:
    std::string text_;
    int width_ = 0;
};

int CellColumn(int c) {
    return kDiagramMargin + kCellWidth * (c - 1);
}

std::string RightAligned(std::string_view label) {
    const int pad = kDiagramMargin - 1 - DisplayWidth(label);
    return std::string(std::size_t(pad > 0 ? pad : 0), ' ') + std::string(label) + " ";
}

std::string ByteName(int number) {
    return "B" + std::to_string(number);
}

std::string BitName(int bit) {
    if (bit == 0)
        return "低0";
    if (bit == 7)
        return "高7";
    return std::to_string(bit);
}

// Byte names over (or under) the 16 columns; names are wider than a cell, so odd and even columns
// take turns on two lines.
std::string ColumnNames(int (*byteOfColumn)(int)) {
    LabelLine odd, even;
    for (int c = 1; c <= kCells; ++c)
        (c % 2 ? odd : even).put(CellColumn(c), ByteName(byteOfColumn(c)));
    return odd.text() + even.text();
}

std::string ExampleDiagramLine(const std::string &cells, std::string_view left, std::string_view right) {
    std::string line = RightAligned(left) + cells;
    if (!right.empty())
        line += " " + std::string(right);
    return line + "\n";
}

const PictureSettings kSquares{"■", "□", true};

std::string IndentedPicture(const ArrangementBytes &arrangements, const PictureSettings &settings) {
    std::string diagram;
    for (const auto &line : CrLfLines(PictureOf(arrangements, settings)))
        diagram += kIndent + line + "\n";
    return diagram;
}

} // namespace

int DisplayWidth(std::string_view utf8) {
    int width = 0;
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80)
            width += 1;
        else if ((byte & 0xC0) == 0xC0)
            width += 2; // the lead byte of a full-width character
    }
    return width;
}

std::string RowOrderDiagram() {
    const auto lines = CrLfLines(PictureOf(ArrangementsOfExample16(), kSquares));
    LabelLine ends, bits;
    for (int c = 1; c <= kCells; ++c) {
        const int bit = 7 - (c - 1) % 8; // the leftmost pixel of each byte is its bit 7
        if (bit == 7 || bit == 0)
            ends.put(CellColumn(c), bit == 7 ? "高" : "低");
        bits.put(CellColumn(c), std::to_string(bit));
    }
    std::string diagram = ends.text() + bits.text();
    for (int r = 1; r <= kCells; ++r) {
        const bool named = r <= 2 || r >= 15; // the middle rows follow the same pattern
        diagram += ExampleDiagramLine(lines[std::size_t(r - 1)], named ? ByteName(2 * r - 1) : ".",
                                      named ? ByteName(2 * r) : ".");
    }
    return diagram;
}

std::string ColumnOrderDiagram(Arrangement arrangement) {
    const bool half = arrangement == Arrangement::HalfColumnLsbTop || arrangement == Arrangement::HalfColumnMsbTop;
    const bool lsbTop = arrangement == Arrangement::ColumnLsbTop || arrangement == Arrangement::HalfColumnLsbTop;
    int (*upper)(int) = half ? +[](int c) { return c; } : +[](int c) { return 2 * c - 1; };
    int (*lower)(int) = half ? +[](int c) { return kCells + c; } : +[](int c) { return 2 * c; };

    const auto lines = CrLfLines(PictureOf(ArrangementsOfExample16(), kSquares));
    std::string diagram = ColumnNames(upper);
    for (int r = 1; r <= kCells; ++r) {
        const int place = (r - 1) % 8; // 0 for the top pixel of the upper or lower half
        diagram += ExampleDiagramLine(lines[std::size_t(r - 1)], BitName(lsbTop ? place : 7 - place), {});
    }
    return diagram + ColumnNames(lower);
}

std::string TwelveByTwelveDiagram() {
    const auto lines = CrLfLines(PictureOf(ArrangementsOfSample(Scheme{0, 0}), kSquares));
    std::string diagram;
    for (int r = 1; r <= 12; ++r)
        diagram += kIndent + FirstCells(lines[std::size_t(r - 1)], 12) + "\n";
    return diagram;
}

std::string CentredSixteenDiagram() {
    return IndentedPicture(ArrangementsOfSample(Scheme{2, 2}), kSquares);
}

std::string ExamplePictureDiagram(const PictureSettings &settings) {
    return IndentedPicture(ArrangementsOfExample16(), settings);
}

} // namespace tavelin
