#pragma once
// Find on a whole text from the command line: the rows the window would add, and the messages it
// would show, on standard error, each with its character.

#include <optional>
#include <string_view>
#include <vector>

#include "cli_support.h"
#include "glyph_row.h"

namespace tavelin::cli {

struct FontOptions {
    FontSelection font;
    Scheme scheme;
};

// Reads --font-dir, --font and --scheme; nothing (after a usage message) when one is malformed.
std::optional<FontOptions> ReadFontOptions(const ParsedArgs &args, std::string_view usage, int &exitStatus);

struct BatchFind {
    std::vector<GlyphRow> rows;
    int exitStatus = kExitOk; // kExitFontProblem before kExitSkipped
};

BatchFind FindAll(const FontOptions &options, std::string_view utf8Text);

} // namespace tavelin::cli
