// tavelin-cli mkfont: builds a dot-matrix font file from a font that FreeType reads, or converts a
// classic column-wise 24x24 file.
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>

#include "cli_support.h"
#include "commands.h"
#include "export_file.h"
#include "font_builder.h"
#include "gb2312_chart.h"
#include "utf8.h"

namespace tavelin::cli {

namespace {
constexpr OptionSpec kOptions[] = {
    {"--source", "FILE",
     "the font to draw from (any font FreeType reads: TTF, OTF, TTC, BDF, PCF, .gz), or with "
     "--from column24 a classic column-wise 24x24 file",
     "", "--source /usr/share/fonts/X11/misc/guob16.pcf.gz"},
    {"--face", "NAME|N", "face of a font collection, by family name or index", "the first face",
     "--face 'Noto Sans CJK SC'"},
    {"--size", "12|16|24", "glyph cell of the file made", "", "--size 16"},
    {"--pixel-size", "P", "size the font is drawn at, 4 to 256 pixels", "the cell size", "--pixel-size 25"},
    {"--threshold", "T", "draw in grey and count a pixel from this grey level (1 to 255) as ink", "monochrome drawing",
     "--threshold 96"},
    {"--traditional", "", "fill each simplified character with its traditional form (OpenCC s2t)", "", "--traditional"},
    {"--from", "column24", "convert a classic column-wise 24x24 file instead of drawing a font", "", "--from column24"},
    {"--symbols", "FILE", "with --from column24: the matching symbol file (zones 1 to 15)", "none", "--symbols HZK24T"},
    {"-o", "FILE", "the font file to write, atomically", "", "-o hzk16宋"},
    {"--output", "FILE", "the same as -o", "", "--output hzk16宋"},
};
constexpr std::string_view kExamples[] = {
    "tavelin-cli mkfont --source /usr/share/fonts/X11/misc/guob16.pcf.gz --size 16 -o hzk16宋",
    "tavelin-cli mkfont --source NotoSerifCJK-Regular.ttc --face 'Noto Serif CJK SC' --size 24 -o hzk24宋",
    "tavelin-cli mkfont --source HZK24S --from column24 --symbols HZK24T -o hzk24宋",
};
constexpr std::size_t kCodesPerLine = 12;
constexpr std::size_t kCodesListedInFull = 20 * kCodesPerLine; // longer lists are cut to half that

// "B0A1啊 B0A2阿 ...", twelve to a line.
std::string CodeList(const std::vector<std::uint16_t> &codes) {
    std::map<std::uint16_t, char32_t> characters;
    for (const auto &entry : fontbuilder::Gb2312Chart())
        characters[entry.code] = entry.characters.front();
    const std::size_t listed = codes.size() <= kCodesListedInFull ? codes.size() : kCodesListedInFull / 2;
    std::ostringstream out;
    out << std::uppercase << std::hex << std::setfill('0');
    for (std::size_t i = 0; i < listed; ++i)
        out << (i % kCodesPerLine == 0 ? "\n  " : " ") << std::setw(4) << codes[i] << Utf8(characters[codes[i]]);
    if (listed < codes.size())
        out << "\n  ... and " << std::dec << codes.size() - listed << " more";
    return out.str();
}

void PrintReport(const fontbuilder::BuildReport &report, const std::filesystem::path &output) {
    std::cout << output.filename().string() << ": filled " << report.filled << " of "
              << fontbuilder::kGb2312CharacterCount << " GB2312 characters from " << report.sourceName;
    if (report.baseline >= 0)
        std::cout << ", " << report.size << " pixels, baseline at row " << report.baseline;
    std::cout << '\n';
    if (!report.missed.empty())
        std::cout << "missed " << report.missed.size() << ':' << CodeList(report.missed) << '\n';
    if (!report.keptSimplified.empty())
        std::cout << "no traditional form in the font, simplified kept for " << report.keptSimplified.size() << ':'
                  << CodeList(report.keptSimplified) << '\n';
}

int SourceError(std::string_view message) {
    std::cerr << "tavelin-cli: " << message << '\n';
    return kExitFontProblem;
}

} // namespace

const CommandSpec kMkfontCommand{
    "mkfont",
    "Builds a GB2312 dot-matrix font file (records in GB2312 order from A1A1, rows top to bottom, bit 7 leftmost) "
    "from a font that FreeType reads, or converts a classic column-wise 24x24 file.",
    "--source FILE --size 12|16|24 [OPTIONS] -o FILE | --source FILE --from column24 [--symbols FILE] -o FILE",
    kOptions, kExamples};

int RunMkfont(std::span<const std::string> args) {
    std::string error;
    int exitStatus = kExitOk;
    const auto parsed = ParseCommandArgs(args, kMkfontCommand, exitStatus);
    if (!parsed)
        return exitStatus;
    if (!parsed->positional.empty())
        return UsageError("unexpected argument " + parsed->positional.front(), kMkfontCommand);
    const auto source = parsed->value("--source");
    const auto output = parsed->value("-o") ? parsed->value("-o") : parsed->value("--output");
    if (!source || !output)
        return UsageError("mkfont needs --source and -o", kMkfontCommand);

    std::optional<int> size;
    if (const auto text = parsed->value("--size")) {
        size = ParseInt(*text, 12, 24);
        if (!size || (*size != 12 && *size != 16 && *size != 24))
            return UsageError("--size must be 12, 16 or 24", kMkfontCommand);
    }

    std::optional<fontbuilder::BuildReport> report;
    if (const auto from = parsed->value("--from")) {
        if (*from != "column24")
            return UsageError("--from knows only column24", kMkfontCommand);
        if ((size && *size != 24) || parsed->value("--face") || parsed->value("--pixel-size") ||
            parsed->value("--threshold") || parsed->flag("--traditional"))
            return UsageError("--from column24 takes only --source, --symbols and -o", kMkfontCommand);
        std::optional<std::filesystem::path> symbols;
        if (const auto text = parsed->value("--symbols"))
            symbols = std::filesystem::path(*text);
        report = fontbuilder::BuildFromColumn24(std::filesystem::path(*source), symbols, error);
    } else {
        if (parsed->value("--symbols"))
            return UsageError("--symbols goes with --from column24", kMkfontCommand);
        if (!size)
            return UsageError("mkfont needs --size 12, 16 or 24", kMkfontCommand);
        fontbuilder::BuildOptions options;
        options.source = std::filesystem::path(*source);
        options.face = std::string(parsed->value("--face").value_or(""));
        options.size = *size;
        options.traditional = parsed->flag("--traditional");
        if (const auto text = parsed->value("--pixel-size")) {
            options.pixelSize = ParseInt(*text, 4, 256);
            if (!options.pixelSize)
                return UsageError("--pixel-size must be a whole number from 4 to 256", kMkfontCommand);
        }
        if (const auto text = parsed->value("--threshold")) {
            options.threshold = ParseInt(*text, 1, 255);
            if (!options.threshold)
                return UsageError("--threshold must be a whole number from 1 to 255", kMkfontCommand);
        }
        report = fontbuilder::BuildFontFile(options, error);
    }
    if (!report)
        return SourceError(error);

    const std::filesystem::path outputPath(*output);
    if (const WriteOutcome written = WriteFileAtomically(outputPath, report->fontFile); !written.ok) {
        std::cerr << "tavelin-cli: cannot write " << outputPath.string() << ": " << written.reason << '\n';
        return kExitCannotWrite;
    }
    PrintReport(*report, outputPath);
    return kExitOk;
}

} // namespace tavelin::cli
