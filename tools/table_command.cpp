// tavelin-cli table: a firmware glyph table of just the characters a firmware uses, in its display's layout.
#include <algorithm>
#include <iostream>

#include "batch_find.h"
#include "fallback_fonts.h"
#include "commands.h"
#include "formats/glyph_table.h"
#include "formats/table_formats.h"
#include "glyph_texts/arrangements.h"
#include "io/atomic_file.h"
#include "layout_options.h"
#include "text/character_set.h"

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
const std::string kFormatWords = FormatChoices("|", false);
const std::string kFormatMeanings = FormatChoices("; ", true);

const OptionSpec kOptions[] = {
    {"--from", "PATH",
     "take the characters of a file, or of every source file under a folder (.c .h .cpp .s .txt ...); repeatable",
     "none: the arguments only", "--from src/"},
    {"--input-encoding", "utf-8|gbk", "encoding of the --from files", "utf-8", "--input-encoding gbk"},
    {"--strings-only", "", "take only the characters inside C/C++ string and character literals, skipping comments", "",
     "--strings-only"},
    kFontDirOption,
    kFontOption,
    kFontFileOption,
    kFontSizeOption,
    kFallbackOption,
    {"--cell", "native|16",
     "cell of the 12x12 font: its own 12x12 cell (24 bytes a glyph, 6x12 ASCII) or the window's 16x16 (--scheme)", "16",
     "--cell native"},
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
    {"-o", "FILE", "write the table here, atomically", "standard output (bin: required)", "-o font_table.c"},
    {"--header", "FILE", "c: also write the declarations as a header, which the table includes",
     "declarations inside the table", "--header font_table.h"},
    {"--index-file", "FILE", "bin: where the index C file goes", "the -o name with _index.c",
     "--index-file font_index.c"},
};
constexpr std::string_view kExamples[] = {
    "tavelin-cli table --preset ssd1306 -o font.c 温度电压25.3V",
    "tavelin-cli table --from src --strings-only --size 12 --cell native --preset st7565 -o ui_font.c --header ui_font.h",
    "tavelin-cli table --from legacy --input-encoding gbk --index gb2312 --format asm -o font.asm",
    "tavelin-cli table --layout",
    "tavelin-cli table --size 16 --fallback /usr/share/fonts/X11/misc/wenquanyi_12pt.pcf -o font.c '张镕 温度 €'",
};

// "--from" may be given many times; the option parser keeps one value per option, so take them first.
std::vector<std::string> TakeFromPaths(std::span<const std::string> args, std::vector<std::string> &rest) {
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!optionsEnded && args[i] == "--from" && i + 1 < args.size()) {
            paths.push_back(args[++i]);
        } else if (!optionsEnded && args[i].starts_with("--from=")) {
            paths.push_back(args[i].substr(7));
        } else {
            optionsEnded = optionsEnded || args[i] == "--";
            rest.push_back(args[i]);
        }
    }
    return paths;
}

void PrintLayouts() {
    std::cout << "Controller presets (--preset NAME):\n";
    for (const LayoutPreset &preset : LayoutPresets())
        std::cout << "  " << preset.name << std::string(10 - std::min<std::size_t>(9, preset.name.size()), ' ')
                  << DescribeLayout(preset.layout) << "\n            " << preset.meaning << '\n';
    std::cout << "\nThe window's arrangements (--arrangement N), for a 16x16 cell:\n";
    for (const Arrangement arrangement : kArrangements) {
        std::cout << "  " << PositionOf(arrangement) << " " << NamesOf(arrangement).name << "  "
                  << DescribeLayout(*LayoutOf(arrangement, 16)) << '\n';
    }
    std::cout << "\nOr choose each part: --scan rows|columns|pages|row-columns, --bit-order msb-first|lsb-first, "
                 "--ink positive|inverted.\n";
}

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

int CannotWrite(const std::filesystem::path &path, const WriteOutcome &outcome) {
    std::cerr << "tavelin-cli: cannot write " << path.string() << ": " << outcome.reason << '\n';
    return kExitCannotWrite;
}

} // namespace

const CommandSpec kTableCommand{
    "table",
    "Writes a firmware glyph table of just the characters given or found in source files: their glyphs in a "
    "display's byte layout, a sorted index and lookup code (C, assembler or raw records).",
    "[OPTIONS] [--from PATH]... [TEXT]...", kOptions, kExamples};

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
    settings.commandLine = TableCommandLine(allArgs);
    const auto fontOptions = ReadFontOptions(*parsed, kTableCommand, exitStatus);
    if (!fontOptions)
        return exitStatus;
    TwelveCell twelveCell = TwelveCell::Sixteen;
    if (const auto cell = parsed->value("--cell")) {
        if (*cell != "native" && *cell != "16")
            return UsageError("--cell takes native or 16", kTableCommand);
        if (!fontOptions->font.isTwelvePixel())
            return UsageError("--cell is for the 12x12 font (--font 0 or --size 12)", kTableCommand);
        twelveCell = *cell == "native" ? TwelveCell::Native : TwelveCell::Sixteen;
    }
    settings.font = fontOptions->SourceOptions(twelveCell);
    const int cellSize = fontOptions->font.isFontFile()             ? fontOptions->font.fileGlyphSize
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
    if (!ReadWord(*parsed, "--index", ParseIndex, settings.index, "unicode or gb2312", exitStatus) ||
        !ReadWord(*parsed, "--format", ParseFormat, settings.format, FormatChoices(", ", false), exitStatus))
        return exitStatus;

    SourceScanOptions scan;
    scan.stringsOnly = parsed->flag("--strings-only");
    if (const auto encoding = parsed->value("--input-encoding")) {
        if (*encoding == "gbk")
            scan.encoding = SourceEncoding::Gbk;
        else if (*encoding != "utf-8" && *encoding != "utf8")
            return UsageError("--input-encoding takes utf-8 or gbk", kTableCommand);
    }
    const auto output = parsed->value("-o");
    const auto header = parsed->value("--header");
    if (header && settings.format != TableFormat::C)
        return UsageError("--header goes with --format c", kTableCommand);
    if (parsed->value("--index-file") && settings.format != TableFormat::Bin)
        return UsageError("--index-file goes with --format bin", kTableCommand);
    if (settings.format == TableFormat::Bin && !output)
        return UsageError("--format bin needs -o FILE", kTableCommand);
    if (header)
        settings.headerInclude = std::filesystem::path(*header).filename().string();

    CharacterSet characters;
    for (const std::string &text : parsed->positional)
        characters.AddText(text);
    for (const std::string &path : fromPaths) {
        std::string error;
        if (!characters.AddPath(path, scan, error)) {
            std::cerr << "tavelin-cli: " << error
                      << (error.ends_with("not UTF-8 text") ? " (an older source tree? --input-encoding gbk)" : "")
                      << '\n';
            return kExitBadInput;
        }
    }
    if (characters.size() == 0)
        return UsageError("no characters: give TEXT or --from PATH", kTableCommand);
    std::vector<char32_t> wanted;
    for (const CharacterEntry &entry : characters.entries())
        wanted.push_back(entry.ch);
    if (!AddFallbackGlyphs(*fontOptions, settings.font, wanted, exitStatus))
        return exitStatus;

    const TableOutput table = MakeGlyphTable(characters, settings);
    if (!table.problems.empty()) {
        for (const TableProblem &problem : table.problems) {
            if (IsFontFault(problem.result)) {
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

    if (!output) {
        std::cout << table.text;
    } else {
        AtomicFile file{std::filesystem::path(*output)};
        file.Write(table.text);
        std::optional<AtomicFile> second;
        std::filesystem::path secondPath;
        if (header) {
            secondPath = *header;
        } else if (settings.format == TableFormat::Bin) {
            secondPath = parsed->value("--index-file")
                             ? std::filesystem::path(*parsed->value("--index-file"))
                             : std::filesystem::path(*output).replace_extension().concat("_index.c");
        }
        if (!secondPath.empty()) {
            second.emplace(secondPath);
            second->Write(table.header);
        }
        // Both files, or (as far as a rename allows) neither.
        if (second) {
            if (const WriteOutcome written = second->Commit(); !written.ok)
                return CannotWrite(secondPath, written);
        }
        if (const WriteOutcome written = file.Commit(); !written.ok)
            return CannotWrite(*output, written);
        return kExitOk;
    }
    if (header) {
        if (const WriteOutcome written = WriteFileAtomically(*header, table.header); !written.ok)
            return CannotWrite(*header, written);
    }
    std::cout.flush();
    return kExitOk;
}

} // namespace tavelin::cli
