/*
 * Turns the layout and cell options of a command line into a Layout. ReadLayout does the shared
 * part: --arrangement gives a whole layout at once, otherwise a preset or the plain row layout is
 * the start and the single options overwrite its fields. ReadLayoutOptions and ReadCellOptions
 * each read --cell in their own sense and pass on the cell size that the arrangements depend on. A
 * bad option puts the result of UsageError in exitStatus and yields nothing; on success exitStatus
 * is not touched.
 */
#include "layout_options.h"

#include <string>

#include "glyph_texts/arrangements.h"

namespace tavelin::cli {

namespace {

// Sets field from the option's word when it is given; false (after a usage message) for a bad word.
template <typename Value, typename Parse>
bool ReadWord(const ParsedArgs &args, std::string_view name, Parse parse, std::string_view words, Value &field,
              const CommandSpec &command, int &exitStatus) {
    // An absent option leaves field alone, which is how a preset's value survives when only some
    // of the single options are given.
    const auto text = args.value(name);
    if (!text)
        return true;
    const auto value = parse(*text);
    if (!value) {
        exitStatus = UsageError(
            std::string(name) + " takes " + std::string(words) + ", not \"" + std::string(*text) + "\"", command);
        return false;
    }
    field = *value;
    return true;
}

} // namespace

std::optional<Layout> ReadLayout(const ParsedArgs &args, const CommandSpec &command, int cellSize, int &exitStatus) {
    const auto fail = [&](const std::string &message) -> std::optional<Layout> {
        exitStatus = UsageError(message, command);
        return std::nullopt;
    };
    if (const auto text = args.value("--arrangement")) {
        if (args.value("--preset") || args.value("--scan") || args.value("--bit-order") || args.value("--ink"))
            return fail("--arrangement is a whole layout: give it alone, or --preset/--scan/--bit-order/--ink instead");
        const auto position = ParseInt(*text, 0, int(kArrangements.size()) - 1);
        // Nothing can come back for two reasons, told apart by position: without one the text was
        // no valid number, with one the arrangement does not exist for this cellSize.
        const auto arranged = position ? LayoutOf(ArrangementAt(*position), cellSize) : std::nullopt;
        if (!arranged)
            return fail(position ? "the half-column arrangements 3 and 4 are for 16x16 cells only"
                                 : "--arrangement takes a position from 0 to 4");
        return arranged;
    }
    Layout layout = kRowLayout;
    if (const auto name = args.value("--preset")) {
        const LayoutPreset *preset = FindLayoutPreset(*name);
        if (!preset) {
            // The list comes from the preset table itself, so the message names a newly added
            // preset without a change here.
            std::string names;
            for (const LayoutPreset &known : LayoutPresets())
                names += (names.empty() ? "" : ", ") + std::string(known.name);
            return fail("unknown --preset \"" + std::string(*name) + "\"; known: " + names);
        }
        layout = preset->layout;
    }
    // These run after the preset, so they override it. The chain stops at the first bad word, so
    // just one usage message is given.
    if (!ReadWord(args, "--scan", ParseScan, "rows, columns, pages or row-columns", layout.scan, command,
                  exitStatus) ||
        !ReadWord(args, "--bit-order", ParseBitOrder, "msb-first or lsb-first", layout.bitOrder, command,
                  exitStatus) ||
        !ReadWord(args, "--ink", ParseInk, "positive or inverted", layout.ink, command, exitStatus))
        return std::nullopt;
    return layout;
}

std::optional<LayoutOptions> ReadLayoutOptions(const ParsedArgs &args, const CommandSpec &command, int &exitStatus,
                                               TwelveCell defaultCell) {
    LayoutOptions options;
    options.twelveCell = defaultCell;
    // The size is 16 whatever --cell says, so the half-column arrangements are not ruled out by a
    // native 12x12 cell.
    const auto layout = ReadLayout(args, command, 16, exitStatus);
    if (!layout)
        return std::nullopt;
    options.layout = *layout;
    // Without --cell the caller's defaultCell stays in force.
    if (const auto cell = args.value("--cell")) {
        if (*cell == "native")
            options.twelveCell = TwelveCell::Native;
        else if (*cell == "16")
            options.twelveCell = TwelveCell::Sixteen;
        else {
            exitStatus = UsageError("--cell takes native or 16", command);
            return std::nullopt;
        }
    }
    return options;
}

std::optional<CellOptions> ReadCellOptions(const ParsedArgs &args, const CommandSpec &command, int &exitStatus) {
    const auto fail = [&](std::string_view message) -> std::optional<CellOptions> {
        exitStatus = UsageError(message, command);
        return std::nullopt;
    };
    CellOptions options;
    // Read before --cell, so a malformed --size is reported first even when both are given.
    if (const auto text = args.value("--size")) {
        const auto size = ParseInt(*text, 1, 64);
        if (!size)
            return fail("--size takes a number of pixels from 1 to 64");
        options.width = options.height = *size;
        options.cellGiven = true;
    }
    if (const auto text = args.value("--cell")) {
        // "8x16", "8X16" and "8*16" all split into 8 and 16. Without a separator both numbers stay
        // empty and the usage message follows, so a plain "16" is refused here.
        const auto x = text->find_first_of("xX*");
        const auto width = x == std::string_view::npos ? std::nullopt : ParseInt(text->substr(0, x), 1, 64);
        const auto height = x == std::string_view::npos ? std::nullopt : ParseInt(text->substr(x + 1), 1, 64);
        if (!width || !height || args.value("--size"))
            return fail("--cell takes WxH, 1 to 64 pixels each, and no --size");
        options.width = *width;
        options.height = *height;
        options.cellGiven = true;
    }
    // A cell that is not square, such as 8x16, passes 0, which can never equal the 16 that the
    // half-column arrangements need.
    const auto layout =
        ReadLayout(args, command, options.width == options.height ? options.width : 0, exitStatus);
    if (!layout)
        return std::nullopt;
    options.layout = *layout;
    return options;
}

} // namespace tavelin::cli
