#pragma once
// The options that choose a glyph cell and a byte layout, shared by the commands that read or write
// glyph bytes for a display.

#include <optional>

#include "cli_support.h"
#include "layout.h"

namespace tavelin::cli {

inline constexpr OptionSpec kSizeOption{"--size", "N", "a square glyph cell of N×N pixels (1 to 64)", "16",
                                        "--size 24"};
inline constexpr OptionSpec kCellOption{"--cell", "WxH", "a glyph cell of W×H pixels (1 to 64 each), e.g. for ASCII",
                                        "the --size cell", "--cell 8x16"};
inline constexpr OptionSpec kPresetOption{"--preset", "NAME",
                                          "the layout of a display controller: ssd1306, sh1106, st7565, uc1701, "
                                          "ks0108, pcd8544 (pages, top pixel bit 0), st7920 (rows, left pixel bit 7)",
                                          "", "--preset ssd1306"};
inline constexpr OptionSpec kScanOption{"--scan", "ORDER",
                                        "rows (逐行), columns (逐列), pages (列行) or row-columns (行列)", "rows",
                                        "--scan columns"};
inline constexpr OptionSpec kBitOrderOption{"--bit-order", "ORDER",
                                            "msb-first (顺向: the left or top pixel is bit 7) or lsb-first (逆向)",
                                            "msb-first", "--bit-order lsb-first"};
inline constexpr OptionSpec kInkOption{"--ink", "INK", "positive (阴码: a set bit is ink) or inverted (阳码)",
                                       "positive", "--ink inverted"};
inline constexpr OptionSpec kArrangementLayoutOption{
    "--arrangement", "N",
    "the layout of the window's arrangement list: 0 横排, 1 下上列排, 2 上下列排, 3 下半列排, 4 上半列排 (16×16 only)",
    "", "--arrangement 2"};

struct CellOptions {
    int width = 16;
    int height = 16;
    Layout layout;
    bool cellGiven = false; // --size or --cell was given
};

// Reads --size/--cell and --preset, --scan, --bit-order, --ink, --arrangement (which exclude the
// others); nothing (after a usage message) when one is malformed.
std::optional<CellOptions> ReadCellOptions(const ParsedArgs &args, const CommandSpec &command, int &exitStatus);

} // namespace tavelin::cli
