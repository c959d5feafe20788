#include "layout_options.h"

#include "arrangements.h"

namespace tavelin::cli {

std::optional<CellOptions> ReadCellOptions(const ParsedArgs &args, const CommandSpec &command, int &exitStatus) {
    const auto fail = [&](std::string_view message) -> std::optional<CellOptions> {
        exitStatus = UsageError(message, command);
        return std::nullopt;
    };
    CellOptions options;
    if (const auto text = args.value("--size")) {
        const auto size = ParseInt(*text, 1, 64);
        if (!size)
            return fail("--size takes a number of pixels from 1 to 64");
        options.width = options.height = *size;
        options.cellGiven = true;
    }
    if (const auto text = args.value("--cell")) {
        const auto x = text->find_first_of("xX*");
        const auto width = x == std::string_view::npos ? std::nullopt : ParseInt(text->substr(0, x), 1, 64);
        const auto height = x == std::string_view::npos ? std::nullopt : ParseInt(text->substr(x + 1), 1, 64);
        if (!width || !height || args.value("--size"))
            return fail("--cell takes WxH, 1 to 64 pixels each, and no --size");
        options.width = *width;
        options.height = *height;
        options.cellGiven = true;
    }
    const bool words = args.value("--scan") || args.value("--bit-order") || args.value("--ink");
    if (int(words) + int(bool(args.value("--preset"))) + int(bool(args.value("--arrangement"))) > 1)
        return fail("choose the layout by --preset, by --arrangement or by --scan/--bit-order/--ink");
    if (const auto name = args.value("--preset")) {
        const LayoutPreset *preset = FindLayoutPreset(*name);
        if (!preset)
            return fail("unknown --preset " + std::string(*name));
        options.layout = preset->layout;
    }
    if (const auto text = args.value("--arrangement")) {
        const auto position = ParseInt(*text, 0, int(kArrangements.size()) - 1);
        const auto layout = position && options.width == options.height
                                ? LayoutOf(ArrangementAt(*position), options.width)
                                : std::nullopt;
        if (!layout)
            return fail("--arrangement takes a position from 0 to 4 (3 and 4 only for a 16×16 cell)");
        options.layout = *layout;
    }
    if (const auto word = args.value("--scan")) {
        const auto scan = ParseScan(*word);
        if (!scan)
            return fail("--scan takes rows, columns, pages or row-columns");
        options.layout.scan = *scan;
    }
    if (const auto word = args.value("--bit-order")) {
        const auto order = ParseBitOrder(*word);
        if (!order)
            return fail("--bit-order takes msb-first or lsb-first");
        options.layout.bitOrder = *order;
    }
    if (const auto word = args.value("--ink")) {
        const auto ink = ParseInk(*word);
        if (!ink)
            return fail("--ink takes positive or inverted");
        options.layout.ink = *ink;
    }
    return options;
}

} // namespace tavelin::cli
