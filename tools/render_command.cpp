// tavelin-cli render: a string as a dot-matrix display of W×H pixels would show it, as PNG or PBM.
#include <cstdint>
#include <iostream>
#include <utility>

#include "batch_find.h"
#include "command_outputs.h"
#include "commands.h"
#include "display/display_image.h"
#include "display/display_page.h"
#include "fallback_fonts.h"
#include "io/atomic_file.h"
#include "text/utf8.h"

namespace tavelin::cli {

namespace {
constexpr OptionSpec kOptions[] = {
    kFontDirOption,
    kFontOption,
    kFontFileOption,
    kFontSizeOption,
    kFallbackOption,
    {"--width", "W", "pixels across the display, 1 to 4096", "128", "--width 320"},
    {"--height", "H", "pixels down the display, 1 to 4096", "64", "--height 240"},
    {"--x", "X", "column of the first character's top left pixel; wrapped lines start here too", "0", "--x 4"},
    {"--y", "Y", "row of the first character's top left pixel", "0", "--y 8"},
    {"--zoom", "K", "draw each display pixel as K×K picture pixels (1 to 32); from 3 on with a faint pixel grid", "1",
     "--zoom 4"},
    {"--no-grid", "", "no pixel grid in a zoomed PNG", "", "--no-grid"},
    {"--format", "png|pbm", "the picture format", "from the -o name: .pbm is PBM, anything else PNG", "--format pbm"},
    {"-o", "FILE", "write the picture here, atomically; - is standard output", "", "-o screen.png"},
};
// The last example uses bash's $'...' quoting: the doubled backslash here is printed as \n, which
// bash then turns into a real line break in TEXT.
constexpr std::string_view kExamples[] = {
    "tavelin-cli render -o screen.png '温度 25.3C'",
    "tavelin-cli render --font 0 --width 128 --height 32 --zoom 4 -o preview.png '电压 3.3V 电流 0.5A'",
    "tavelin-cli render --width 32 --height 32 -o two.pbm $'中文\\n汉字'",
};

// Sides of the picture file (display pixels times zoom): 8192 square is 256 MiB of RGBA while it is made.
constexpr int kMaxPictureSide = 8192;

// An empty result means the option was given but is not a number from low to high. An option left
// out gives the fallback, which is not checked against the range.
std::optional<int> IntOption(const ParsedArgs &args, std::string_view name, int low, int high, int fallback) {
    const auto text = args.value(name);
    return text ? ParseInt(*text, low, high) : std::optional(fallback);
}
} // namespace

const CommandSpec kRenderCommand{
    "render",
    "Draws TEXT as a display of --width×--height pixels would show it: hanzi from the chosen font, ASCII "
    "half-width from the companion file of the same height, left to right with wrapping at the right edge. "
    "A character the fonts have not got is drawn as an empty box, named on standard error, and exits with 2.",
    "[OPTIONS] -o FILE TEXT", kOptions, kExamples};

// Settles all options first, then draws the page in memory, reports what could not be drawn, and
// only then encodes and writes the picture. Problems with single characters do not stop the run;
// they raise the exit status.
int RunRender(std::span<const std::string> args) {
    int exitStatus = kExitOk;
    const auto parsed = ParseCommandArgs(args, kRenderCommand, exitStatus);
    if (!parsed)
        return exitStatus;
    if (parsed->positional.size() != 1)
        return UsageError("render takes one TEXT", kRenderCommand);
    const auto output = parsed->value("-o");
    if (!output || output->empty())
        return UsageError("render needs -o FILE", kRenderCommand);
    const auto fonts = ReadFontOptions(*parsed, kRenderCommand, exitStatus);
    if (!fonts)
        return exitStatus;

    // Supplies the default width and height to the calls below, so it must not be overwritten
    // until both have been read.
    DisplayOptions display;
    const auto width = IntOption(*parsed, "--width", 1, 4096, display.width);
    const auto height = IntOption(*parsed, "--height", 1, 4096, display.height);
    // Negative starts are allowed, so the text can begin left of the display or above it.
    const auto x = IntOption(*parsed, "--x", -64, 4096, 0);
    const auto y = IntOption(*parsed, "--y", -64, 4096, 0);
    const auto zoom = IntOption(*parsed, "--zoom", 1, 32, 1);
    if (!width || !height)
        return UsageError("--width and --height take 1 to 4096 pixels", kRenderCommand);
    if (!x || !y)
        return UsageError("--x and --y take -64 to 4096", kRenderCommand);
    if (!zoom)
        return UsageError("--zoom takes 1 to 32", kRenderCommand);
    display = {*width, *height, *x, *y};
    // Limits each side by itself: 4096 pixels at zoom 2 make 8192 and pass, at zoom 3 they make
    // 12288 and are refused.
    if (std::int64_t(*width) * *zoom > kMaxPictureSide || std::int64_t(*height) * *zoom > kMaxPictureSide)
        return UsageError("the picture would be " + std::to_string(*width * *zoom) + "x" +
                              std::to_string(*height * *zoom) + " pixels; --width and --height times --zoom may be " +
                              std::to_string(kMaxPictureSide) + " at most",
                          kRenderCommand);
    // Only these two spellings of the ending count; any other name, "-" included, gives a PNG
    // unless --format says otherwise.
    bool pbm = output->ends_with(".pbm") || output->ends_with(".PBM");
    if (const auto format = parsed->value("--format")) {
        if (*format != "png" && *format != "pbm")
            return UsageError("--format takes png or pbm", kRenderCommand);
        pbm = *format == "pbm";
    }

    CommandOutputs outputs(kRenderCommand);
    outputs.Fonts(*fonts);
    // The slot number is kept for the Write at the end.
    const std::size_t picture = outputs.Output("-o", std::string(*output));
    if (const auto refused = outputs.Refused())
        return *refused;

    // A 12x12 font draws 12 pixels high on a display.
    GlyphSourceOptions source = fonts->SourceOptions(TwelveCell::Native);
    // Must run before the GlyphSource is built, since that is made from source as it stands then.
    // It is given all characters of the text.
    if (!AddFallbackGlyphs(*fonts, source, CodePoints(parsed->positional.front()), exitStatus))
        return exitStatus;
    const GlyphSource glyphs(source);
    const DisplayPage page = RenderDisplayPage(glyphs, parsed->positional.front(), display);

    int status = kExitOk;
    bool companionTold = false;
    // The page says only which characters are missing, so each one is looked up again to learn
    // why.
    for (const char32_t ch : page.missing) {
        Glyph probe;
        const LookupResult result = glyphs.Find(ch, probe);
        const bool fileProblem = IsFontFault(result);
        // max keeps a status already reached from being lowered, so a font problem outlasts a
        // later character that is merely absent as long as kExitFontProblem is the greater number.
        status = fileProblem ? kExitFontProblem : std::max(status, kExitSkipped);
        if (fileProblem && IsHalfWidthAscii(ch)) {
            // exchange returns the old value and sets the flag, so the unreadable companion file
            // is named once and not for each ASCII character.
            if (!std::exchange(companionTold, true))
                std::cerr << "tavelin-cli: the ASCII companion file " << glyphs.asciiFont().path().string()
                          << " is missing or unreadable: its characters are drawn as empty boxes\n";
            continue;
        }
        std::cerr << "tavelin-cli: \"" << Utf8(ch) << "\" (" << CodePointName(ch)
                  << ") is drawn as an empty box: " << LookupMessage(result) << '\n';
    }
    if (page.clipped > 0)
        std::cerr << "tavelin-cli: " << page.clipped << " characters fall below the display and are not drawn\n";
    if (page.clippedRight > 0)
        std::cerr << "tavelin-cli: " << page.clippedRight
                  << " characters fall right of the display and are not drawn\n";
    // Characters that do not fit count as skipped, but do not replace a status set by the loop
    // above.
    if ((page.clipped > 0 || page.clippedRight > 0) && status == kExitOk)
        status = kExitSkipped;

    if (status == kExitFontProblem)
        return status; // a failed run replaces nothing

    std::string bytes;
    if (pbm) {
        bytes = PbmBytes(page.pixels, *zoom);
    } else {
        // Grid and colours exist only in the PNG; the PBM above gets the pixels and the zoom
        // alone.
        const auto png = PngBytes(DisplayImage(page.pixels, *zoom, DisplayColours{}, !parsed->flag("--no-grid")));
        if (!png) {
            std::cerr << "tavelin-cli: the PNG could not be made\n";
            return kExitCannotWrite;
        }
        bytes = *png;
    }
    // Also reached with kExitSkipped: a picture with empty boxes or clipped text is still written,
    // and the status is handed to Commit.
    outputs.Write(picture, bytes);
    return outputs.Commit(status);
}

} // namespace tavelin::cli
