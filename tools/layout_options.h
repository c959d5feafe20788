#pragma once
// The options that choose how glyph bytes are laid out, shared by every command that writes or reads
// glyph bytes for a display (table, flash, decode): a controller preset, or scan, bit order and ink one
// by one, or one of the window's arrangements; the cell of the 12x12 font; a cell size for pasted arrays.

#include <optional>

#include "cli_support.h"
#include "font/glyph_source.h"
#include "layout/layout.h"

namespace tavelin::cli {

inline constexpr OptionSpec kPresetOption{"--preset", "NAME",
                                          "the layout of a display controller: ssd1306, sh1106, st7565, uc1701, "
                                          "ks0108, pcd8544 (pages, lsb-first) or st7920 (rows, msb-first); --scan, "
                                          "--bit-order and --ink change it",
                                          "none: rows, msb-first, positive", "--preset ssd1306"};
inline constexpr OptionSpec kScanOption{"--scan", "ORDER",
                                        "the order bytes walk the cell: rows (逐行), columns (逐列), pages (列行) or "
                                        "row-columns (行列)",
                                        "rows", "--scan pages"};
inline constexpr OptionSpec kBitOrderOption{"--bit-order", "ORDER",
                                            "which pixel of a byte is bit 7: msb-first (顺向: the leftmost or "
                                            "topmost) or lsb-first (逆向)",
                                            "msb-first", "--bit-order lsb-first"};
inline constexpr OptionSpec kInkOption{"--ink", "INK",
                                       "positive (阴码: a set bit is ink) or inverted (阳码: a set bit is paper)",
                                       "positive", "--ink inverted"};
inline constexpr OptionSpec kArrangementLayoutOption{
    "--arrangement", "N",
    "the layout of the window's arrangement list, given alone: 0 横排, 1 下上列排, 2 上下列排, 3 下半列排, "
    "4 上半列排 (3 and 4 for 16x16 cells only)",
    "", "--arrangement 2"};
inline constexpr OptionSpec kTwelveCellOption{"--cell", "native|16",
                                              "the cell of the 12x12 font: native (12x12, 24 bytes a glyph) or 16 "
                                              "(placed in 16x16 by --scheme, as the window does); other fonts keep "
                                              "their own cell",
                                              "native", "--cell 16"};
inline constexpr OptionSpec kSizeOption{"--size", "N", "a square glyph cell of N x N pixels (1 to 64)", "16",
                                        "--size 24"};
inline constexpr OptionSpec kCellSizeOption{"--cell", "WxH",
                                            "a glyph cell of W x H pixels (1 to 64 each), e.g. 8x16 for ASCII",
                                            "the --size cell", "--cell 8x16"};

// Reads --arrangement (a whole layout, given alone) or --preset, then --scan, --bit-order and --ink over
// it; the options a command does not list are simply absent. cellSize decides whether the half-column
// arrangements exist. Nothing, after a usage message, when one is malformed.
std::optional<Layout> ReadLayout(const ParsedArgs &args, const CommandSpec &command, int cellSize, int &exitStatus);

struct LayoutOptions {
    Layout layout;
    TwelveCell twelveCell = TwelveCell::Native;
};

// ReadLayout for 16-pixel cells and --cell native|16.
std::optional<LayoutOptions> ReadLayoutOptions(const ParsedArgs &args, const CommandSpec &command, int &exitStatus,
                                               TwelveCell defaultCell = TwelveCell::Native);

struct CellOptions {
    int width = 16;
    int height = 16;
    Layout layout;
    bool cellGiven = false; // --size or --cell was given
};

// Reads --size N or --cell WxH and the layout of a cell of that size.
std::optional<CellOptions> ReadCellOptions(const ParsedArgs &args, const CommandSpec &command, int &exitStatus);

} // namespace tavelin::cli
