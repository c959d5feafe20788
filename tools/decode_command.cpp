// tavelin-cli decode: the pictures of the glyphs in a pasted array, or the fonts and layouts they are.
#include <algorithm>
#include <iostream>

#include "batch_find.h"
#include "check/array_check.h"
#include "commands.h"
#include "layout_options.h"
#include "text_input.h"

namespace tavelin::cli {

namespace {
constexpr OptionSpec kOptions[] = {
    kSizeOption,
    kCellSizeOption,
    kPresetOption,
    kScanOption,
    kBitOrderOption,
    kInkOption,
    kArrangementLayoutOption,
    {"--identify", "",
     "search the fonts of the folder for every font, cell and layout under which each glyph's bytes are exactly a "
     "glyph, and name the character; --size or --cell limits the search to that cell. Without them, an array of "
     "several glyphs is cut by the first glyph size of the fonts' cells, the largest first, under which every piece "
     "is found (without --identify, --size is needed unless the 16x16 cell or one cell alone fits)",
     "", "--identify"},
    kFontDirOption,
    {"--font-file", "PATH",
     "with --identify: search this GB2312-ordered font file of any glyph size (8 to 64, read from its length) too", "",
     "--font-file fonts/hzk10"},
};
constexpr std::string_view kExamples[] = {
    "tavelin-cli decode --size 16 --arrangement 2 table.c",
    "xclip -o | tavelin-cli decode --preset ssd1306 --size 16",
    "tavelin-cli decode --identify glyph.asm",
};
} // namespace

const CommandSpec kDecodeCommand{
    "decode",
    "Prints the ■/□ picture of each glyph in an array pasted from C or assembler source or a hex dump (FILE, or "
    "standard input when FILE is - or missing); with --identify, names the character, font and layout of each. "
    "A malformed text exits with 65 and its line and column; --identify exits with 2 when some glyph is found "
    "nowhere.",
    "[OPTIONS] [FILE]", kOptions, kExamples};

// Both ways of reading the array, with --identify and without, fill the same ArrayCheck, so the
// error, the report and the exit status are handled once at the end.
int RunDecode(std::span<const std::string> args) {
    int exitStatus = kExitOk;
    const auto parsed = ParseCommandArgs(args, kDecodeCommand, exitStatus);
    if (!parsed)
        return exitStatus;
    if (parsed->positional.size() > 1)
        return UsageError("decode takes at most one FILE", kDecodeCommand);
    const auto cell = ReadCellOptions(*parsed, kDecodeCommand, exitStatus);
    if (!cell)
        return exitStatus;

    // A missing FILE becomes "-", so one name covers both forms of standard input; where holds the
    // readable form for messages.
    const std::string name = parsed->positional.empty() ? "-" : parsed->positional.front();
    const auto read = ReadInput(name, kArrayLimit, exitStatus);
    if (!read)
        return exitStatus;
    const std::string &text = *read;
    const std::string where = name == "-" ? "standard input" : name;

    ArrayCheck check;
    if (parsed->flag("--identify")) {
        const auto folder = parsed->value("--font-dir") ? std::filesystem::path(std::string(*parsed->value("--font-dir")))
                                                        : ProgramFolder();
        GlyphIdentifier identifier(folder);
        if (parsed->value("--font-file")) {
            // --size here is the array's cell, not the font's: the font file's size comes from its length.
            ParsedArgs fontFile;
            fontFile.values.emplace("--font-file", *parsed->value("--font-file"));
            const auto options = ReadFontOptions(fontFile, kDecodeCommand, exitStatus);
            if (!options)
                return exitStatus;
            // Added before missing() and empty() are asked, so that they judge the full set of
            // fonts.
            identifier.AddFontFile(options->font.fontPath, options->font.fileGlyphSize);
        }
        // A missing font file only narrows the search, so it is named and the search goes on; with
        // no font at all there is nothing to compare with, and the command stops below.
        for (const std::string &missing : identifier.missing())
            std::cerr << "tavelin-cli: not searched: " << missing << '\n';
        if (identifier.empty()) {
            std::cerr << "tavelin-cli: no font file to search in " << folder.string() << '\n';
            return kExitFontProblem;
        }
        // Without a cell the identifier gets nullopt and has to find the cut itself. The test is
        // on cellGiven because width and height hold a default even when no cell was asked for.
        check = IdentifyArray(text, identifier,
                              cell->cellGiven ? std::optional(ArrayCell{cell->width, cell->height, cell->layout})
                                              : std::nullopt);
    } else {
        // Starts as the cell asked for or the default one, and stays so when no cell fits:
        // DecodeArray then runs with the default.
        ArrayCell chosen{cell->width, cell->height, cell->layout};
        if (!cell->cellGiven) {
            // Without identifying, the cut is known only when the default cell or one cell alone fits.
            const std::vector<ArrayCell> fitting = CellsFitting(text, cell->layout);
            const bool defaultFits = std::ranges::any_of(
                fitting, [&](const ArrayCell &c) { return c.width == chosen.width && c.height == chosen.height; });
            // A single fitting cell replaces the default. Among several the default wins if it is
            // one of them; otherwise a choice would be a guess, so with 12x12 and 24x24 fitting,
            // the message lists "12x12, 24x24" and the command stops.
            if (fitting.size() == 1)
                chosen = fitting.front();
            else if (fitting.size() > 1 && !defaultFits) {
                std::string cells;
                for (const ArrayCell &c : fitting)
                    cells += (cells.empty() ? "" : ", ") + std::to_string(c.width) + "x" + std::to_string(c.height);
                std::cerr << "tavelin-cli: " << where << ": the glyphs fit the cells " << cells
                          << ": pass --size (or --cell), or --identify to find the cut\n";
                return kExitBadInput;
            }
        }
        check = DecodeArray(text, chosen);
    }
    // Checked before the report is printed, so a malformed text gives its position and no
    // pictures.
    if (check.error) {
        std::cerr << "tavelin-cli: " << where << ", " << check.error->text() << '\n';
        return kExitBadInput;
    }
    // Flushed so that the report comes before the count on standard error when both go to the same
    // terminal.
    std::cout << check.report << std::flush;
    // The report is already out, so the glyphs that were found stay printed and the exit status
    // tells a script that some were not.
    if (check.unidentified > 0) {
        std::cerr << "tavelin-cli: " << check.unidentified << " of " << check.glyphs
                  << " glyphs are found in no font, cell and layout\n";
        return kExitSkipped;
    }
    return kExitOk;
}

} // namespace tavelin::cli
