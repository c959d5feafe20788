/*
 * Turns command-line options into a font choice and looks up each character of a UTF-8 text in
 * that font. ReadFontOptions settles the font, its folders and the scheme; FindAll then loads the
 * font image and runs FindEach, which asks FindGlyphBytes about one character at a time, passes
 * hits to a callback and reports misses on standard error. Fallback sources are only collected as
 * paths here, so fallbackGlyphs must be filled in between reading the options and the lookup for
 * them to count.
 */
#include "batch_find.h"

#include <algorithm>
#include <iostream>

#include "font/font_folders.h"
#include "text/utf8.h"

namespace tavelin::cli {

// Passes on the folder of the chosen font, not the list that was searched. The file and its size
// are set for a --font-file alone; for a catalogue font they keep their defaults.
GlyphSourceOptions FontOptions::SourceOptions(TwelveCell twelveCell) const {
    GlyphSourceOptions source;
    source.fontIndex = font.fontIndex;
    source.fontDir = font.fontPath.parent_path();
    source.twelveCell = twelveCell;
    source.scheme = scheme;
    if (font.isFontFile()) {
        source.fontFile = font.fontPath;
        source.fontFileSize = font.fileGlyphSize;
    }
    return source;
}

namespace {

// The glyph size of a --font-file: --size when given, else the one its length fits.
std::optional<int> FontFileSize(const std::filesystem::path &path, std::optional<std::string_view> sizeText,
                                const CommandSpec &command, int &exitStatus) {
    // A given size is taken at its word: the file is neither opened nor measured on this path.
    if (sizeText) {
        const auto size = ParseInt(*sizeText, kSmallestGlyphSize, kLargestGlyphSize);
        if (!size)
            exitStatus = UsageError("--size takes a glyph size from 8 to 64", command);
        return size;
    }
    // The error_code overloads report a missing path instead of throwing. The second check runs
    // only when a length was read, and turns away what has one without being a regular file.
    std::error_code error;
    const auto length = std::filesystem::file_size(path, error);
    if (error || !std::filesystem::is_regular_file(path, error)) {
        std::cerr << "tavelin-cli: " << LookupMessage(LookupResult::FontFileMissing) << " (" << path.string() << ")\n";
        exitStatus = kExitFontProblem;
        return std::nullopt;
    }
    // The length settles the size only when exactly one size fits. Several matches are listed and
    // left to the user, since a wrong guess would cut the records in the wrong places.
    const std::vector<int> sizes = SizesOfFileLength(length);
    if (sizes.size() == 1)
        return sizes.front();
    if (sizes.empty()) {
        std::cerr << "tavelin-cli: " << path.string() << " is " << length
                  << " bytes long, which fits no font file: expected " << ExpectedFileLengths() << '\n';
    } else {
        std::cerr << "tavelin-cli: " << path.string() << " is " << length << " bytes long, which fits glyphs of";
        for (const int size : sizes)
            std::cerr << ' ' << size;
        std::cerr << " px: give --size\n";
    }
    exitStatus = kExitFontProblem;
    return std::nullopt;
}

} // namespace

// exitStatus is written only when nothing is returned, so a caller must test the result before
// reading it.
std::optional<FontOptions> ReadFontOptions(const ParsedArgs &args, const CommandSpec &command, int &exitStatus) {
    FontOptions options;
    options.folders = args.value("--font-dir") ? std::vector{std::filesystem::path(*args.value("--font-dir"))}
                                               : FontFolders(ProgramFolder());
    for (const std::string &source : args.all("--fallback"))
        options.fallbacks.emplace_back(source);
    const auto fontText = args.value("--font");
    const auto sizeText = args.value("--size");
    if (const auto fontFile = args.value("--font-file")) {
        if (fontText || args.value("--font-dir")) {
            exitStatus = UsageError("--font-file names the font itself: give no --font or --font-dir with it", command);
            return std::nullopt;
        }
        const std::filesystem::path path(*fontFile);
        const auto size = FontFileSize(path, sizeText, command, exitStatus);
        if (!size)
            return std::nullopt;
        options.font = SelectFontFile(path, *size);
    } else {
        int fontIndex = kDefaultFontIndex;
        if (fontText && sizeText) {
            exitStatus = UsageError("--size and --font both choose the font: give one", command);
            return std::nullopt;
        }
        if (fontText) {
            // The upper bound keeps the catalogue lookup below in range. It follows the
            // catalogue's size, while the 5 in the message is plain text and must be changed along
            // with the catalogue.
            const auto index = ParseInt(*fontText, 0, int(kFontCatalogue.size()) - 1);
            if (!index) {
                exitStatus = UsageError("--font takes a font index from 0 to 5", command);
                return std::nullopt;
            }
            fontIndex = *index;
        } else if (sizeText) {
            if (*sizeText != "12" && *sizeText != "16" && *sizeText != "24") {
                exitStatus = UsageError("--size takes 12, 16 or 24 (any size from 8 to 64 with --font-file)", command);
                return std::nullopt;
            }
            // Several catalogue fonts share a size, so a size stands for one of them: 24 picks
            // index 3, the first of the three 24-pixel fonts.
            fontIndex = *sizeText == "12" ? kTwelvePixelFontIndex : *sizeText == "16" ? kDefaultFontIndex : 3;
        }
        options.font = SelectFont(fontIndex, FindFontFolder(options.folders, kFontCatalogue[fontIndex].fileName));
    }
    if (const auto text = args.value("--scheme")) {
        // Without a comma, substr takes the whole text as X, but Y stays empty, so "2" alone is
        // refused. "0,4" gives X 0 and Y 4.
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
    if (options.font.isFontFile())
        return; // named by its path: there were no folders to search
    std::cerr << "tavelin-cli: the font file " << options.font.entry().fileName << " is in none of these folders:\n";
    for (const auto &folder : options.folders)
        std::cerr << "  " << folder.string() << '\n';
}

LookupResult FindGlyphBytes(const FontOptions &options, const FontImage &image, char32_t ch, GlyphBytes &glyphBytes) {
    const LookupResult result = image.GetDz(ch, glyphBytes);
    if (!options.fallbackGlyphs)
        return result;
    // Blank bytes count only together with GlyphFound, and not for space characters, which are
    // rightly empty. Other results, such as a font file that can't be read, are not "lacking":
    // they go back to the caller even when a fallback has the character, so a broken font isn't
    // hidden.
    const bool blank = std::ranges::all_of(glyphBytes, [](std::uint8_t byte) { return byte == 0; });
    const bool lacking = result == LookupResult::NotChinese || result == LookupResult::NotInFont ||
                         (result == LookupResult::GlyphFound && blank && !IsSpaceCharacter(ch));
    // end() also stands for "no fallback wanted", so the one test below covers both cases.
    const auto found = lacking ? options.fallbackGlyphs->find(ch) : options.fallbackGlyphs->end();
    if (found == options.fallbackGlyphs->end())
        return result;
    // The buffer still holds the bytes of the font or of an earlier character, and a shorter
    // fallback record would leave some of them showing.
    std::fill(glyphBytes.begin(), glyphBytes.end(), 0);
    std::ranges::copy_n(found->second.glyph.rows.begin(), std::min(glyphBytes.size(), found->second.glyph.rows.size()),
                        glyphBytes.begin());
    return LookupResult::GlyphFound;
}

int FindEach(const FontOptions &options, const FontImage &image, std::string_view utf8Text,
             const std::function<void(char32_t, GlyphBytes &)> &found) {
    // A miss doesn't stop the loop; the flags remember its kind until the end.
    bool fontProblem = false;
    bool skipped = false;
    GlyphBytes glyphBytes;
    for (const char32_t ch : CodePoints(utf8Text)) {
        const LookupResult result = FindGlyphBytes(options, image, ch, glyphBytes);
        if (result == LookupResult::GlyphFound) {
            // The same buffer serves every character, so the callback must copy whatever it wants
            // to keep.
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
    // The folders are listed once, after all characters, and only if the file is absent rather
    // than faulty in some other way.
    if (fontProblem && !std::filesystem::exists(options.font.fontPath))
        ReportFontFolders(options);
    // A font problem outranks skipped characters: a text with both returns kExitFontProblem. An
    // empty text returns kExitOk.
    return fontProblem ? kExitFontProblem : skipped ? kExitSkipped : kExitOk;
}

BatchFind FindAll(const FontOptions &options, std::string_view utf8Text) {
    BatchFind outcome;
    const FontImage image(options.font); // read once for the whole text
    // Only found characters add a row, so a row's index need not match its character's place in
    // the text.
    outcome.exitStatus = FindEach(options, image, utf8Text, [&](char32_t ch, GlyphBytes &glyphBytes) {
        outcome.rows.push_back(MakeGlyphRow(Utf8(ch), options.font.entry(),
                                            BuildArrangements(glyphBytes, options.font, options.scheme)));
    });
    return outcome;
}

} // namespace tavelin::cli
