#include "batch_find.h"

#include <iostream>

#include "utf8.h"

namespace tavelin::cli {

std::optional<FontOptions> ReadFontOptions(const ParsedArgs &args, const CommandSpec &command, int &exitStatus) {
    FontOptions options;
    const std::filesystem::path folder =
        args.value("--font-dir") ? std::filesystem::path(*args.value("--font-dir")) : ProgramFolder();
    int fontIndex = kDefaultFontIndex;
    if (const auto text = args.value("--font")) {
        const auto index = ParseInt(*text, 0, int(kFontCatalogue.size()) - 1);
        if (!index) {
            exitStatus = UsageError("--font takes a font index from 0 to 5", command);
            return std::nullopt;
        }
        fontIndex = *index;
    }
    options.font = SelectFont(fontIndex, folder);
    if (const auto text = args.value("--scheme")) {
        const auto comma = text->find(',');
        const auto x = ParseInt(text->substr(0, comma), kSchemeMin, kSchemeMax);
        const auto y =
            comma == std::string_view::npos ? std::nullopt : ParseInt(text->substr(comma + 1), kSchemeMin, kSchemeMax);
        if (!x || !y) {
            exitStatus = UsageError("--scheme takes X,Y with each from 0 to 4", command);
            return std::nullopt;
        }
        options.scheme = {std::int16_t(*x), std::int16_t(*y)};
    }
    return options;
}

BatchFind FindAll(const FontOptions &options, std::string_view utf8Text) {
    BatchFind outcome;
    const FontImage image(options.font); // read once for the whole text
    bool fontProblem = false;
    bool skipped = false;
    for (const char32_t ch : CodePoints(utf8Text)) {
        GlyphRow row;
        const LookupResult result = FindGlyph(image, options.scheme, ch, row);
        if (result == LookupResult::GlyphFound) {
            outcome.rows.push_back(std::move(row));
            continue;
        }
        std::cerr << LookupMessage(result) << ' ' << Utf8(ch);
        if (result == LookupResult::FontFileMissing || result == LookupResult::FontFileUnreadable) {
            std::cerr << " (" << options.font.fontPath.string() << ')';
            fontProblem = true;
        } else {
            skipped = true;
        }
        std::cerr << '\n';
    }
    outcome.exitStatus = fontProblem ? kExitFontProblem : skipped ? kExitSkipped : kExitOk;
    return outcome;
}

} // namespace tavelin::cli
