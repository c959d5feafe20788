#include "layout_options.h"

#include <string>

namespace tavelin::cli {

namespace {

// Sets field from the option's word when it is given; false (after a usage message) for a bad word.
template <typename Value, typename Parse>
bool ReadWord(const ParsedArgs &args, std::string_view name, Parse parse, std::string_view words, Value &field,
              const CommandSpec &command, int &exitStatus) {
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

std::optional<LayoutOptions> ReadLayoutOptions(const ParsedArgs &args, const CommandSpec &command, int &exitStatus,
                                               TwelveCell defaultCell) {
    LayoutOptions options;
    options.twelveCell = defaultCell;
    if (const auto name = args.value("--preset")) {
        const LayoutPreset *preset = FindLayoutPreset(*name);
        if (!preset) {
            std::string names;
            for (const LayoutPreset &known : LayoutPresets())
                names += (names.empty() ? "" : ", ") + std::string(known.name);
            exitStatus = UsageError("unknown --preset \"" + std::string(*name) + "\"; known: " + names, command);
            return std::nullopt;
        }
        options.layout = preset->layout;
    }
    if (!ReadWord(args, "--scan", ParseScan, "rows, columns, pages or row-columns", options.layout.scan, command,
                  exitStatus) ||
        !ReadWord(args, "--bit-order", ParseBitOrder, "msb-first or lsb-first", options.layout.bitOrder, command,
                  exitStatus) ||
        !ReadWord(args, "--ink", ParseInk, "positive or inverted", options.layout.ink, command, exitStatus))
        return std::nullopt;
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

} // namespace tavelin::cli
