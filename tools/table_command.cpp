// tavelin-cli table: a firmware glyph table of just the characters a firmware uses, in its display's layout.
#include <algorithm>
#include <iostream>

#include "batch_find.h"
#include "command_outputs.h"
#include "commands.h"
#include "fallback_fonts.h"
#include "formats/glyph_table.h"
#include "formats/table_formats.h"
#include "formats/whole_font.h"
#include "glyph_texts/arrangements.h"
#include "io/atomic_file.h"
#include "layout_options.h"
#include "text/character_set.h"
#include "text/source_scanner.h"

namespace tavelin::cli {

namespace {
// "c|asm|bin" and "c: C99 source; asm: ...": the format list's words and meanings, for --format's help.
std::string FormatChoices(std::string_view between, bool withMeaning) {
    std::string text;
    for (const TableFormatSpec &spec : TableFormats()) {
        if (!text.empty())
            text += between;
        text += spec.word;
        if (withMeaning)
            text += std::string(": ") + std::string(spec.meaning);
    }
    return text;
}
// Built at program start and kept as a named string, because kOptions refers to its characters
// instead of owning a copy. It must stay above kOptions: objects in one file are initialised in
// the order they are defined.
const std::string kFormatWords = FormatChoices("|", false);

std::string SuffixList(std::span<const std::string_view> suffixes) {
    std::string text;
    for (const std::string_view suffix : suffixes)
        text += (text.empty() ? "" : " ") + std::string(suffix);
    return text;
}
const std::string kStringsOnlyMeaning =
    "take only the characters inside string and character literals, skipping comments and code: C/C++ in " +
    SuffixList(CSourceSuffixes()) + "; assembler (; comments, \"...\" and '...' strings) in " +
    SuffixList(AssemblerSourceSuffixes()) + " (any case); other files are read whole";
const std::string kFormatMeanings = FormatChoices("; ", true);

// Each row gives the option, its value's placeholder, meaning, default and an example; an empty
// placeholder marks a flag, read with flag() instead of value(). --from keeps its row although
// TakeFromPaths removes it before parsing, for the help and for a last --from with no path.
const OptionSpec kOptions[] = {
    {"--from", "PATH",
     "take the characters of a file, or of every source file under a folder (.c .h .cpp .s .txt ...); repeatable",
     "none: the arguments only", "--from src/"},
    {"--input-encoding", "auto|utf-8|gbk",
     "encoding of the --from files; auto reads each file as UTF-8 when it is valid UTF-8, else as GBK", "auto",
     "--input-encoding gbk"},
    {"--skip-unreadable", "", "warn about a file or folder under --from that cannot be read, instead of failing", "",
     "--skip-unreadable"},
    {"--strings-only", "", kStringsOnlyMeaning, "", "--strings-only"},
    {"--all", "", "take every character the font and its ASCII companion have a glyph for", "", "--all --format bdf"},
    kFontDirOption,
    kFontOption,
    kFontFileOption,
    kFontSizeOption,
    kFallbackOption,
    {"--cell", "native|16",
     "cell of the glyphs: the font's own (12x12 for the 12x12 font: 24 bytes a glyph, 6x12 ASCII), or for the 12x12 "
     "font the window's 16x16 (placed by --scheme), as in flash",
     "native", "--cell 16"},
    kSchemeOption,
    kPresetOption,
    kScanOption,
    kBitOrderOption,
    kInkOption,
    kArrangementLayoutOption,
    {"--layout", "", "list the controller presets and arrangements with their layouts, and stop", "", "--layout"},
    {"--name", "IDENT", "prefix of every name in the table (NAME_glyphs, NAME_find ...)", "tavelin_font",
     "--name lcd_font"},
    {"--index", "unicode|gb2312", "code the glyphs are looked up by: the Unicode code point or the GB2312 code",
     "unicode", "--index gb2312"},
    {"--format", kFormatWords, kFormatMeanings, "c", "--format asm"},
    {"--lvgl-crop", "", "lvgl, lvgl-bin: store each glyph's ink box instead of its whole cell", "whole cells",
     "--lvgl-crop"},
    {"-o", "FILE", "write the table here, atomically; - is standard output",
     "standard output (bin, lvgl-bin: required)", "-o font_table.c"},
    {"--header", "FILE",
     "also write a C header: the sizes and counts, and for c and bin the tables' and lookups' declarations, which "
     "the table (c) or index (bin) then includes",
     "declarations inside the table or index", "--header font_table.h"},
    {"--index-file", "FILE", "bin: where the index C file goes", "the -o name with _index.c",
     "--index-file font_index.c"},
};
constexpr std::string_view kExamples[] = {
    "tavelin-cli table --preset ssd1306 -o font.c 温度电压25.3V",
    "tavelin-cli table --from src --strings-only --size 12 --cell native --preset st7565 -o ui_font.c --header "
    "ui_font.h",
    "tavelin-cli table --from legacy --input-encoding gbk --index gb2312 --format asm -o font.asm",
    "tavelin-cli table --format lvgl --name ui_font_16 -o ui_font_16.c 温度电压25.3V",
    "tavelin-cli table --format lvgl-bin --lvgl-crop -o ui_font_16.bin 温度电压25.3V",
    "tavelin-cli table --format u8g2 --size 16 -o ui_font_u8g2.c --header ui_font_u8g2.h 温度电压25.3V",
    "tavelin-cli table --all --format bdf -o hzk16.bdf",
    "tavelin-cli table --layout",
    "tavelin-cli table --size 16 --fallback /usr/share/fonts/X11/misc/wenquanyi_12pt.pcf -o font.c '张镕 温度 €'",
};

// "--from" may be given many times; the option parser keeps one value per option, so take them first.
std::vector<std::string> TakeFromPaths(std::span<const std::string> args, std::vector<std::string> &rest) {
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A --from that is the last argument has no path to take, so it fails this test and goes
        // into rest for the option parser to deal with.
        if (!optionsEnded && args[i] == "--from" && i + 1 < args.size()) {
            // Steps over the path too, so it is not looked at again as an argument: "--from src
            // abc" gives paths {src} and rest {abc}.
            paths.push_back(args[++i]);
        } else if (!optionsEnded && args[i].starts_with("--from=")) {
            paths.push_back(args[i].substr(7));
        } else {
            // The "--" itself stays in rest, so ParseCommandArgs still sees where the options end.
            // After it even "--from" is passed on as it stands.
            optionsEnded = optionsEnded || args[i] == "--";
            rest.push_back(args[i]);
        }
    }
    return paths;
}

void PrintLayouts() {
    std::cout << "Controller presets (--preset NAME):\n";
    // Pads names to ten columns: "ssd1306" has 7 letters and gets 3 spaces. The min with 9 leaves
    // one space after a longer name and keeps the unsigned subtraction from wrapping round.
    for (const LayoutPreset &preset : LayoutPresets())
        std::cout << "  " << preset.name << std::string(10 - std::min<std::size_t>(9, preset.name.size()), ' ')
                  << DescribeLayout(preset.layout) << "\n            " << preset.meaning << '\n';
    std::cout << "\nThe window's arrangements (--arrangement N), for a 16x16 cell:\n";
    // LayoutOf returns an optional that is dereferenced here untested, so an arrangement added to
    // kArrangements must have a layout for a 16-pixel cell.
    for (const Arrangement arrangement : kArrangements) {
        std::cout << "  " << PositionOf(arrangement) << " " << NamesOf(arrangement).name << "  "
                  << DescribeLayout(*LayoutOf(arrangement, 16)) << '\n';
    }
    std::cout
        << "\nOr choose each part: --scan rows|columns|pages|row-columns, --bit-order msb-first|lsb-first, "
           "--ink positive|inverted.\n"
           "  rows         each row's bytes left to right, rows top to bottom\n"
           "  row-columns  the left byte column's rows top to bottom, then the next byte column (16x16: bytes\n"
           "               0-15 are the left 8 pixels of rows 0-15, bytes 16-31 the right 8)\n"
           "  columns      each pixel column's 8-row bands top to bottom, columns left to right\n"
           "  pages        each 8-row band's columns left to right, bands top to bottom\n"
           "Spare bits past the cell (a 12-pixel glyph's rows 12-15 in pages) are paper: 0 in positive ink, 1 in\n"
           "inverted ink, which is exactly the bitwise NOT of the positive bytes. decode reads either. More in\n"
           "docs/layouts.md.\n";
}

// Reads an option whose value must be one of a few words. An absent option returns true and leaves
// value alone, so the caller's default stands. A word that parse rejects returns false with the
// usage error in exitStatus; choices is only the wording of that message.
template <typename T>
bool ReadWord(const ParsedArgs &args, std::string_view option, std::optional<T> (*parse)(std::string_view), T &value,
              std::string_view choices, int &exitStatus) {
    const auto text = args.value(option);
    if (!text)
        return true;
    const auto parsed = parse(*text);
    if (!parsed) {
        exitStatus = UsageError(std::string(option) + " takes " + std::string(choices), kTableCommand);
        return false;
    }
    value = *parsed;
    return true;
}

} // namespace

const CommandSpec kTableCommand{
    "table",
    "Writes a firmware glyph table of just the characters given or found in source files: their glyphs in a "
    "display's byte layout, a sorted index and lookup code (C, assembler or raw records).",
    "[OPTIONS] [--from PATH]... [TEXT]...", kOptions, kExamples};

// The stages depend on their order: options are checked, inputs and outputs registered, characters
// gathered, the table made in memory, and only then is text handed to the outputs. A failure in an
// earlier stage returns at once, which is what makes "nothing written" in the messages true.
int RunTable(std::span<const std::string> allArgs) {
    std::vector<std::string> args;
    const std::vector<std::string> fromPaths = TakeFromPaths(allArgs, args);
    int exitStatus = kExitOk;
    const auto parsed = ParseCommandArgs(args, kTableCommand, exitStatus);
    if (!parsed)
        return exitStatus;
    if (parsed->flag("--layout")) {
        PrintLayouts();
        return kExitOk;
    }

    TableSettings settings;
    // Takes allArgs, because args no longer holds the --from paths.
    settings.commandLine = TableCommandLine(allArgs);
    const auto fontOptions = ReadFontOptions(*parsed, kTableCommand, exitStatus);
    if (!fontOptions)
        return exitStatus;
    TwelveCell twelveCell = TwelveCell::Native; // as flash: every font in its own cell unless asked
    if (const auto cell = parsed->value("--cell")) {
        if (*cell != "native" && *cell != "16")
            return UsageError("--cell takes native or 16", kTableCommand);
        if (*cell == "16" && !fontOptions->font.isTwelvePixel())
            return UsageError("--cell 16 is for the 12x12 font (--font 0 or --size 12)", kTableCommand);
        if (*cell == "16")
            twelveCell = TwelveCell::Sixteen;
    }
    settings.font = fontOptions->SourceOptions(twelveCell);
    // Settled before ReadLayout, which takes it. A font file brings its own glyph size, so entry()
    // is asked only when the font is not a file. The test in between uses the twelveCell that
    // SourceOptions put in settings.font, not the local variable.
    const int cellSize = fontOptions->font.isFontFile()                   ? fontOptions->font.fileGlyphSize
                         : settings.font.twelveCell == TwelveCell::Native ? 12
                                                                          : fontOptions->font.entry().cellSize;
    const auto layout = ReadLayout(*parsed, kTableCommand, cellSize, exitStatus);
    if (!layout)
        return exitStatus;
    settings.layout = *layout;
    settings.name = std::string(parsed->value("--name").value_or("tavelin_font"));
    if (!IsTableName(settings.name))
        return UsageError("--name must be a C identifier (letters, digits and _, not starting with a digit)",
                          kTableCommand);
    // The || stops at the first option that fails, so exitStatus holds that one's error. The
    // format must be known here because the output checks below depend on it.
    if (!ReadWord(*parsed, "--index", ParseIndex, settings.index, "unicode or gb2312", exitStatus) ||
        !ReadWord(*parsed, "--format", ParseFormat, settings.format, FormatChoices(", ", false), exitStatus))
        return exitStatus;

    SourceScanOptions scan;
    scan.stringsOnly = parsed->flag("--strings-only");
    scan.skipUnreadable = parsed->flag("--skip-unreadable");
    if (const auto encoding = parsed->value("--input-encoding")) {
        // "utf8" is accepted beside the documented spelling. "auto" assigns nothing, so
        // scan.encoding keeps its initial value, as when the option is left out.
        if (*encoding == "gbk")
            scan.encoding = SourceEncoding::Gbk;
        else if (*encoding == "utf-8" || *encoding == "utf8")
            scan.encoding = SourceEncoding::Utf8;
        else if (*encoding != "auto")
            return UsageError("--input-encoding takes auto, utf-8 or gbk", kTableCommand);
    }
    const auto output = parsed->value("-o");
    const auto header = parsed->value("--header");
    const TableFormatSpec &formatSpec = FormatSpec(settings.format);
    if (parsed->value("--index-file") && formatSpec.companion != "index")
        return UsageError("--index-file goes with a format that has an index (--format bin)", kTableCommand);
    // Only a missing -o is refused: "-o -" passes, so binary output reaches standard output when
    // it is asked for by name.
    if (formatSpec.binary && !output)
        return UsageError("--format " + std::string(formatSpec.word) + " needs -o FILE", kTableCommand);
    // The default index name is made from the -o name, and "-" gives nothing to make it from.
    // Dereferencing output relies on each format with an index also being binary, so that the
    // check above has returned when -o is missing.
    if (formatSpec.companion == "index" && *output == "-" && !parsed->value("--index-file"))
        return UsageError("--format bin with -o - needs --index-file FILE", kTableCommand);
    settings.cropToInk = parsed->flag("--lvgl-crop");
    if (settings.cropToInk && settings.format != TableFormat::Lvgl && settings.format != TableFormat::LvglBin)
        return UsageError("--lvgl-crop goes with --format lvgl or lvgl-bin", kTableCommand);
    // Only the file name goes into the include: "--header include/ui_font.h" gives "ui_font.h".
    if (header)
        settings.headerInclude = std::filesystem::path(*header).filename().string();
    // Sources, fonts and outputs are all registered before Refused() is asked, so a refusal ends
    // the command before a source is scanned. The number Output returns is what Write takes later
    // to pick the output.
    CommandOutputs outputs(kTableCommand);
    for (const std::string &path : fromPaths)
        outputs.Input("--from", path);
    outputs.Fonts(*fontOptions);
    const std::size_t tableOutput = outputs.Output("-o", std::string(output.value_or("-")));
    std::optional<std::size_t> indexOutput, headerOutput;
    if (formatSpec.companion == "index") {
        const auto indexFile = parsed->value("--index-file");
        // replace_extension() without an argument drops the extension and concat extends the bare
        // name: build/font.bin becomes build/font_index.c. An explicit --index-file is used as
        // given.
        indexOutput = outputs.Output(
            "--index-file", indexFile
                                ? std::filesystem::path(std::string(*indexFile))
                                : std::filesystem::path(std::string(*output)).replace_extension().concat("_index.c"));
    }
    if (header)
        headerOutput = outputs.Output("--header", std::string(*header));
    if (const auto refused = outputs.Refused())
        return *refused;

    CharacterSet characters;
    // Runs before AddFallbackGlyphs, so --all takes what the chosen font and its ASCII companion
    // hold; TEXT and --from then add to that.
    if (parsed->flag("--all"))
        characters = WholeFontCharacters(GlyphSource(settings.font));
    for (const std::string &text : parsed->positional)
        characters.AddText(text);
    for (const std::string &path : fromPaths) {
        std::string error;
        const PathScan scanned = characters.AddPath(path, scan, error);
        if (scanned != PathScan::Ok) {
            // This branch returns before the warning loop further down, so the warnings gathered
            // so far have to be printed here.
            for (const std::string &warning : characters.warnings())
                std::cerr << "tavelin-cli: " << warning << '\n';
            // The GBK hint hangs on the last words of the scanner's message, so the two texts must
            // change together. The other hint is left out when --skip-unreadable is already on.
            std::cerr << "tavelin-cli: " << error
                      << (error.ends_with("not UTF-8 text") ? " (GBK? --input-encoding auto or gbk)" : "")
                      << (scanned == PathScan::Unreadable && !scan.skipUnreadable
                              ? " (--skip-unreadable goes on without it)"
                              : "")
                      << '\n';
            return scanned == PathScan::Unreadable ? kExitNoInput : kExitBadInput;
        }
    }
    for (const std::string &warning : characters.warnings())
        std::cerr << "tavelin-cli: " << warning << '\n';
    // Also reached when --from was given but the scan found nothing to take from its files.
    if (characters.size() == 0)
        return UsageError("no characters: give TEXT, --from PATH or --all", kTableCommand);
    std::vector<char32_t> wanted;
    for (const CharacterEntry &entry : characters.entries())
        wanted.push_back(entry.ch);
    // Needs the full list of wanted code points, so it waits until all sources are read, and it
    // must come before MakeGlyphTable, which works from the same settings.
    if (!AddFallbackGlyphs(*fontOptions, settings.font, wanted, exitStatus))
        return exitStatus;

    const TableOutput table = MakeGlyphTable(characters, settings);
    // The problems are gone through twice. A fault of the font itself can show up on many
    // characters, so the first one found is reported alone, with the font's path. Only when there
    // is none is each missing character listed.
    if (!table.problems.empty()) {
        for (const TableProblem &problem : table.problems) {
            if (IsFontFault(problem.result)) {
                // Half-width ASCII glyphs come from the companion font, so for those its path is
                // the one to name. The source is opened again just to learn the paths.
                const bool ascii = IsHalfWidthAscii(problem.entry.ch);
                GlyphSource source(settings.font);
                std::cerr << "tavelin-cli: " << LookupMessage(problem.result) << " ("
                          << (ascii ? source.asciiFont().path() : source.font().fontPath).string() << ")\n";
                return kExitFontProblem;
            }
        }
        for (const TableProblem &problem : table.problems)
            std::cerr << ProblemMessage(problem) << '\n';
        std::cerr << "tavelin-cli: " << table.problems.size() << " character(s) have no glyph in "
                  << table.table.fontDescription << "; nothing written\n";
        return kExitSkipped;
    }
    if (!table.failure.empty()) {
        std::cerr << "tavelin-cli: --format " << FormatWord(settings.format) << ": " << table.failure
                  << "; nothing written\n";
        return kExitBadInput;
    }

    // All the texts come from one MakeGlyphTable call, so table, index and header agree. Commit
    // comes last, once each output has its text, and its result is the exit status.
    outputs.Write(tableOutput, table.text);
    if (indexOutput)
        outputs.Write(*indexOutput, table.indexFile);
    if (headerOutput)
        outputs.Write(*headerOutput, table.declarations);
    return outputs.Commit(kExitOk);
}

} // namespace tavelin::cli
