#pragma once
// The one place that knows how a glyph's pixels become bytes for a display: the order in which bytes
// walk the cell (scan), which pixel of a byte is bit 7 (bit order), and whether a set bit is ink.
// The five arrangements of the window, firmware tables, flash images and the array reader all go
// through here.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "font/glyph.h"

namespace tavelin {

enum class Scan {
    Rows,    // 逐行: pixel rows top to bottom, each row's bytes left to right; a byte is 8 pixels of a row
    Columns, // 逐列: pixel columns left to right, each column's bands top to bottom; a byte is 8 pixels of a column
    Pages,   // 列行: bands top to bottom, within a band the columns left to right (SSD1306 page order)
    RowColumns, // 行列: byte columns left to right, within one the rows top to bottom; a byte is 8 pixels of a row
};
enum class BitOrder {
    MsbFirst, // 顺向: the leftmost or topmost pixel of a byte is bit 7
    LsbFirst, // 逆向: it is bit 0
};
enum class Ink {
    Positive, // 阴码: a set bit is ink
    Inverted, // 阳码: a set bit is paper
};

struct Layout {
    Scan scan = Scan::Rows;
    BitOrder bitOrder = BitOrder::MsbFirst;
    Ink ink = Ink::Positive;
    friend bool operator==(const Layout &, const Layout &) = default;
};

// The font files' own layout.
inline constexpr Layout kRowLayout{};

// Every combination, rows/msb-first/positive first.
std::span<const Layout> AllLayouts();

// Bytes of a width x height glyph in a layout. A byte that reaches past the cell (a 12-pixel row's
// second byte, a 12-pixel column's second band) has spare bits, which are paper: 0 in positive ink and
// 1 in inverted ink, whose bytes are exactly the complement of the positive ones.
std::size_t LayoutByteCount(Layout layout, int width, int height);

// The glyph's bytes in the layout, written to out (LayoutByteCount bytes).
void EncodeGlyph(const Glyph &glyph, Layout layout, std::span<std::uint8_t> out);
std::vector<std::uint8_t> EncodeGlyph(const Glyph &glyph, Layout layout);

// The glyph that bytes in the layout show; nothing when their count is not LayoutByteCount.
// Spare bits are ignored, so tables whose inverted spare bits are 0 read as well.
std::optional<Glyph> DecodeGlyph(std::span<const std::uint8_t> bytes, int width, int height, Layout layout);

// Option words: "rows", "columns", "pages", "row-columns"; "msb-first", "lsb-first"; "positive", "inverted".
std::string_view ScanWord(Scan scan);
std::string_view BitOrderWord(BitOrder order);
std::string_view InkWord(Ink ink);
std::optional<Scan> ParseScan(std::string_view word);
std::optional<BitOrder> ParseBitOrder(std::string_view word);
std::optional<Ink> ParseInk(std::string_view word);
// The Chinese words glyph tools use: 逐行 逐列 列行 行列; 顺向 逆向; 阴码 阳码.
std::string_view ScanChinese(Scan scan);
std::string_view BitOrderChinese(BitOrder order);
std::string_view InkChinese(Ink ink);

// "pages, lsb-first, positive (列行, 逆向, 阴码)".
std::string DescribeLayout(Layout layout);

// A display controller's name and the layout its glyph bytes take.
struct LayoutPreset {
    std::string_view name; // "ssd1306"
    Layout layout;
    std::string_view meaning; // one line for --layout lists
};
std::span<const LayoutPreset> LayoutPresets();
const LayoutPreset *FindLayoutPreset(std::string_view name);

} // namespace tavelin
