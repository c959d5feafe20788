// tavelin-cli picture: the text picture of one character, as the picture box would show it.
#include <iostream>

#include "batch_find.h"
#include "commands.h"
#include "text_picture.h"
#include "utf8.h"

namespace tavelin::cli {

namespace {
constexpr std::string_view kUsage = "usage: tavelin-cli picture [--font-dir DIR] [--font N] [--scheme X,Y] "
                                    "[--display-char C] [--no-background] CHAR";
constexpr std::string_view kValueOptions[] = {"--font-dir", "--font", "--scheme", "--display-char"};
constexpr std::string_view kFlagOptions[] = {"--no-background"};
} // namespace

int RunPicture(std::span<const std::string> args) {
    int exitStatus = kExitOk;
    const auto parsed = ParseCommandArgs(args, kValueOptions, kFlagOptions, kUsage, exitStatus);
    if (!parsed)
        return exitStatus;
    if (parsed->positional.size() != 1 || CodePoints(parsed->positional.front()).size() != 1)
        return UsageError("picture takes one CHAR", kUsage);

    const auto options = ReadFontOptions(*parsed, kUsage, exitStatus);
    if (!options)
        return exitStatus;
    PictureSettings settings;
    if (const auto displayChar = parsed->value("--display-char")) {
        // Encoding the one character again gives the same bytes only when they were well-formed UTF-8.
        const auto points = CodePoints(*displayChar);
        if (points.size() != 1 || Utf8(points.front()) != *displayChar)
            return UsageError("--display-char takes one character in UTF-8", kUsage);
        settings.displayChar = *displayChar;
    }
    settings.backgroundOn = !parsed->flag("--no-background");

    const BatchFind found = FindAll(*options, parsed->positional.front());
    if (!found.rows.empty())
        std::cout << TextPictureOfRow(found.rows.front(), settings);
    return FinishStandardOutput(found.exitStatus);
}

} // namespace tavelin::cli
