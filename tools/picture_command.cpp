// tavelin-cli picture: the text picture of one character, as the picture box would show it.
#include <iostream>

#include "batch_find.h"
#include "commands.h"
#include "glyph_texts/text_picture.h"
#include "text/utf8.h"

namespace tavelin::cli {

namespace {
// The defaults named here are only help text. Without --display-char RunPicture leaves
// PictureSettings as constructed, so its initial value and the "■" here must agree.
constexpr OptionSpec kOptions[] = {
    kFontDirOption,
    kFontOption,
    kFontFileOption,
    kFontSizeOption,
    kSchemeOption,
    {"--display-char", "C", "the character drawn for an inked pixel", "■", "--display-char ◆"},
    {"--no-background", "", "draw a paper pixel as two spaces instead of □", "", "--no-background"},
};
constexpr std::string_view kExamples[] = {
    "tavelin-cli picture 中",
    "tavelin-cli picture --font 0 --scheme 0,0 --no-background 写",
};
} // namespace

const CommandSpec kPictureCommand{"picture",
                                  "Prints the text picture of one character, as the picture box shows it (UTF-8).",
                                  "[OPTIONS] CHAR", kOptions, kExamples};

// Each step that can fail fills exitStatus and returns nothing, and the run then ends with that
// status. The picture's own status comes from the lookup.
int RunPicture(std::span<const std::string> args) {
    int exitStatus = kExitOk;
    const auto parsed = ParseCommandArgs(args, kPictureCommand, exitStatus);
    if (!parsed)
        return exitStatus;
    // Counts code points, not bytes: 中 is three bytes but one character, while a letter followed
    // by a combining mark is two and is refused.
    if (parsed->positional.size() != 1 || CodePoints(parsed->positional.front()).size() != 1)
        return UsageError("picture takes one CHAR", kPictureCommand);

    const auto options = ReadFontOptions(*parsed, kPictureCommand, exitStatus);
    if (!options)
        return exitStatus;
    PictureSettings settings;
    if (const auto displayChar = parsed->value("--display-char")) {
        // Encoding the one character again gives the same bytes only when they were well-formed UTF-8.
        const auto points = CodePoints(*displayChar);
        // The size test has to come first, since front() must not be called on an empty list.
        if (points.size() != 1 || Utf8(points.front()) != *displayChar)
            return UsageError("--display-char takes one character in UTF-8", kPictureCommand);
        settings.displayChar = *displayChar;
    }
    settings.backgroundOn = !parsed->flag("--no-background");

    const BatchFind found = FindAll(*options, parsed->positional.front());
    // A character without a glyph gives no row, so nothing is printed and the status from FindAll
    // tells of it.
    if (!found.rows.empty())
        std::cout << TextPictureOfRow(found.rows.front(), settings);
    return FinishStandardOutput(found.exitStatus);
}

} // namespace tavelin::cli
