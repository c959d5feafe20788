#include "batch_find.h"

#include <iostream>

#include "font/font_folders.h"
#include "text/utf8.h"

namespace tavelin::cli {

std::optional<FontOptions> ReadFontOptions(const ParsedArgs &args, const CommandSpec &command, int &exitStatus) {
    FontOptions options;
    options.folders = args.value("--font-dir") ? std::vector{std::filesystem::path(*args.value("--font-dir"))}
                                               : FontFolders(ProgramFolder());
    int fontIndex = kDefaultFontIndex;
    if (const auto text = args.value("--font")) {
        const auto index = ParseInt(*text, 0, int(kFontCatalogue.size()) - 1);
        if (!index) {
            exitStatus = UsageError("--font takes a font index from 0 to 5", command);
            return std::nullopt;
        }
        fontIndex = *index;
    }
    options.font = SelectFont(fontIndex, FindFontFolder(options.folders, kFontCatalogue[fontIndex].fileName));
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

void ReportFontFolders(const FontOptions &options) {
    std::cerr << "tavelin-cli: the font file " << options.font.entry().fileName << " is in none of these folders:\n";
    for (const auto &folder : options.folders)
        std::cerr << "  " << folder.string() << '\n';
}

int FindEach(const FontOptions &options, const FontImage &image, std::string_view utf8Text,
             const std::function<void(char32_t, GlyphBytes &)> &found) {
    bool fontProblem = false;
    bool skipped = false;
    GlyphBytes glyphBytes;
    for (const char32_t ch : CodePoints(utf8Text)) {
        const LookupResult result = image.GetDz(ch, glyphBytes);
        if (result == LookupResult::GlyphFound) {
            found(ch, glyphBytes);
            continue;
        }
        std::cerr << LookupMessage(result) << ' ' << Utf8(ch);
        if (IsFontFault(result)) {
            std::cerr << " (" << image.font().fontPath.string() << ')';
            fontProblem = true;
        } else {
            skipped = true;
        }
        std::cerr << '\n';
    }
    if (fontProblem && !std::filesystem::exists(options.font.fontPath))
        ReportFontFolders(options);
    return fontProblem ? kExitFontProblem : skipped ? kExitSkipped : kExitOk;
}

BatchFind FindAll(const FontOptions &options, std::string_view utf8Text) {
    BatchFind outcome;
    const FontImage image(options.font); // read once for the whole text
    outcome.exitStatus = FindEach(options, image, utf8Text, [&](char32_t ch, GlyphBytes &glyphBytes) {
        outcome.rows.push_back(MakeGlyphRow(Utf8(ch), options.font.entry(),
                                            BuildArrangements(glyphBytes, options.font, options.scheme)));
    });
    return outcome;
}

} // namespace tavelin::cli
