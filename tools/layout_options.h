#pragma once
// The options that choose how glyph bytes are laid out, shared by the commands that write glyph
// records for firmware (table, flash): a controller preset, or scan, bit order and ink one by one,
// and the cell of the 12x12 font.

#include <optional>

#include "cli_support.h"
#include "glyph_source.h"
#include "layout.h"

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
inline constexpr OptionSpec kCellOption{"--cell", "native|16",
                                        "the cell of the 12x12 font: native (12x12, the file's 24-byte records) or 16 "
                                        "(placed in 16x16 by --scheme); other fonts keep their own cell",
                                        "native", "--cell 16"};

struct LayoutOptions {
    Layout layout;
    TwelveCell twelveCell = TwelveCell::Native;
};

// Reads --preset, --scan, --bit-order, --ink and --cell (those the command lists); nothing, after a
// usage message, when one is malformed.
std::optional<LayoutOptions> ReadLayoutOptions(const ParsedArgs &args, const CommandSpec &command, int &exitStatus,
                                               TwelveCell defaultCell = TwelveCell::Native);

} // namespace tavelin::cli
