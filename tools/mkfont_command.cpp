// tavelin-cli mkfont: builds a dot-matrix font file from a font that FreeType reads, or converts a
// classic column-wise 24x24 file. Runs in tavelin-mkfont; its options are in mkfont_spec.cpp.
#include <algorithm>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>

#include "ascii_builder.h"
#include "cli_support.h"
#include "command_outputs.h"
#include "commands.h"
#include "font/ascii_font.h"
#include "font_builder.h"
#include "gb2312_chart.h"
#include "glyph_texts/export_file.h"
#include "text/utf8.h"

namespace tavelin::cli {

namespace {
constexpr std::size_t kCodesPerLine = 12;
// 240 codes.
constexpr std::size_t kCodesListedInFull = 20 * kCodesPerLine; // longer lists are cut to half that

// "B0A1啊 B0A2阿 ...", twelve to a line.
std::string CodeList(const std::vector<std::uint16_t> &codes) {
    // Looks up the first character the chart gives for each code. The codes listed must be in the
    // chart: any other would be shown as character 0.
    std::map<std::uint16_t, char32_t> characters;
    for (const auto &entry : fontbuilder::Gb2312Chart())
        characters[entry.code] = entry.characters.front();
    // 240 codes are listed in full; 241 are cut to 120 with "... and 121 more", so a shortened
    // list always leaves out a good number and not just one or two.
    const std::size_t listed = codes.size() <= kCodesListedInFull ? codes.size() : kCodesListedInFull / 2;
    std::ostringstream out;
    // Hex, capitals and the fill character last for the whole stream, but setw holds for one
    // output only and is repeated for each code. The line break comes before each group of twelve,
    // so the list starts on a new line after the caller's colon.
    out << std::uppercase << std::hex << std::setfill('0');
    for (std::size_t i = 0; i < listed; ++i)
        out << (i % kCodesPerLine == 0 ? "\n  " : " ") << std::setw(4) << codes[i] << Utf8(characters[codes[i]]);
    // The stream is still in hex here; without std::dec the count would be printed in hex as well.
    if (listed < codes.size())
        out << "\n  ... and " << std::dec << codes.size() - listed << " more";
    return out.str();
}

// The report goes beside a font file, or to standard error when the font file is standard output.
std::ostream &ReportStream(const std::filesystem::path &output) {
    return output == "-" ? std::cerr : std::cout;
}

void PrintReport(const fontbuilder::BuildReport &report, const std::filesystem::path &output) {
    std::ostream &out = ReportStream(output);
    out << output.filename().string() << ": filled " << report.filled << " of " << fontbuilder::kGb2312CharacterCount
        << " GB2312 characters from " << report.sourceName;
    // A negative baseline means there is none to report, and the size is then left out with it.
    if (report.baseline >= 0)
        out << ", " << report.size << " pixels, baseline at row " << report.baseline;
    out << '\n';
    if (!report.missed.empty())
        out << "missed " << report.missed.size() << ':' << CodeList(report.missed) << '\n';
    if (!report.keptSimplified.empty())
        out << "no traditional form in the font, simplified kept for " << report.keptSimplified.size() << ':'
            << CodeList(report.keptSimplified) << '\n';
}

std::string CharacterList(const std::vector<char32_t> &characters) {
    std::string list;
    for (const char32_t ch : characters)
        list += Utf8(ch);
    return list;
}

// Ends the run when a builder has failed; the message is the one the builder left in its error
// string.
int SourceError(std::string_view message) {
    std::cerr << "tavelin-cli: " << message << '\n';
    return kExitFontProblem;
}

// Slot 0 is the one output that RunMkfont registers. Any status other than kExitOk must end the
// run before a report claims success.
int WriteOutput(CommandOutputs &outputs, std::string_view bytes) {
    outputs.Write(0, bytes);
    return outputs.Commit(kExitOk);
}

int MakeAsciiFile(const ParsedArgs &args, const fontbuilder::AsciiBuildOptions &options,
                  const std::filesystem::path &output, CommandOutputs &outputs) {
    std::ostream &out = ReportStream(output);
    if (args.value("--from") || args.value("--symbols") || args.flag("--traditional"))
        return UsageError("--ascii takes only --source, --face, --size, --pixel-size, --threshold and -o",
                          kMkfontCommand);
    // 0 stands for a missing --size: RunMkfont passes size.value_or(0), and a size that was given
    // has already been checked against the allowed range.
    if (options.height == 0)
        return UsageError("mkfont needs --size N (8 to 64)", kMkfontCommand);
    std::string error;
    const auto report = fontbuilder::BuildAsciiFile(options, error);
    if (!report)
        return SourceError(error);
    // The report follows the write, so a file that could not be written is not announced as
    // filled.
    if (const int status = WriteOutput(outputs, report->file); status != kExitOk)
        return status;
    // The one taken off is the space: 0x20 to 0x7E are 95 characters, 94 of them visible.
    out << output.filename().string() << ": filled " << report->filled << " of " << kAsciiRecordCount - 1
        << " visible ASCII characters from " << report->sourceName << ", " << report->width << "x" << report->height
        << " pixels, baseline at row " << report->baseline << '\n';
    if (!report->missed.empty())
        out << "missed " << report->missed.size() << ": " << CharacterList(report->missed) << '\n';
    return kExitOk;
}

// The records of a few characters on standard output, for a fallback font in tavelin-cli.
int WriteGlyphRecords(const ParsedArgs &args, const fontbuilder::BuildOptions &options) {
    // The records go straight to std::cout and not through CommandOutputs, so an output file has
    // no meaning here.
    if (args.value("-o") || args.value("--output") || args.value("--from") || args.flag("--ascii") ||
        args.flag("--traditional"))
        return UsageError("--glyphs writes to standard output and takes only --source, --face, --size, "
                          "--pixel-size and --threshold",
                          kMkfontCommand);
    std::string error;
    // The dereference needs --glyphs to be present; RunMkfont calls this method only then. The
    // vector must outlive the view made of it in the next call.
    const std::vector<char32_t> characters = CodePoints(*args.value("--glyphs"));
    const auto records =
        fontbuilder::BuildGlyphRecords(options, std::u32string_view(characters.data(), characters.size()), error);
    if (!records)
        return SourceError(error);
    // Everything is gathered first, so a builder that fails leaves standard output empty.
    std::string out;
    for (const auto &[ch, record] : *records) {
        // Lowest byte first, whatever the machine's own byte order: € is U+20AC and goes out as AC
        // 20 00 00, followed by its record.
        for (int shift = 0; shift < 32; shift += 8)
            out += char(std::uint32_t(ch) >> shift & 0xFF);
        out += record;
    }
    std::cout << out;
    return FinishStandardOutput(kExitOk);
}

// "--ascii N" (or --ascii=N) is read as "--ascii --size N"; the size given twice must agree.
std::vector<std::string> AsciiSizeAsSizeOption(std::span<const std::string> args) {
    // "--ascii 24 -o asc24" becomes "--ascii --size 24 -o asc24". This has to happen before
    // parsing, because the option table has --ascii as a flag without a value.
    std::vector<std::string> read;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // From "--" on nothing is an option, so the rest is copied untouched, the "--" included.
        // The comma runs the insert and then returns the list.
        if (args[i] == "--")
            return read.insert(read.end(), args.begin() + std::ptrdiff_t(i), args.end()), read;
        if (args[i].starts_with("--ascii=")) {
            // 8 is the length of "--ascii=".
            read.insert(read.end(), {"--ascii", "--size", args[i].substr(8)});
        } else if (args[i] == "--ascii" && i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') {
            // Reached only when the next word is not empty and does not begin with a minus sign,
            // so "--ascii -o asc24" keeps its meaning. The increment uses up the size, which would
            // otherwise be copied again as a separate argument.
            read.insert(read.end(), {"--ascii", "--size", args[++i]});
        } else {
            read.push_back(args[i]);
        }
    }
    return read;
}

} // namespace

// Checks what holds for all modes first, then takes the first mode that applies: --glyphs,
// --ascii, --from column24, or drawing a whole font. Each mode refuses options that belong to
// another, and output is written only after its builder has succeeded.
int RunMkfont(std::span<const std::string> givenArgs) {
    std::string error;
    int exitStatus = kExitOk;
    const std::vector<std::string> args = AsciiSizeAsSizeOption(givenArgs);
    const auto parsed = ParseCommandArgs(args, kMkfontCommand, exitStatus);
    if (!parsed)
        return exitStatus;
    // Looks for two neighbouring sizes that differ; if there are none, all are equal. "--ascii 16
    // --size 16" passes, "--ascii 16 --size 24" is refused. This works because the size after
    // --ascii has already become a --size of its own.
    if (const auto &sizes = parsed->allValues.find("--size");
        sizes != parsed->allValues.end() &&
        std::ranges::adjacent_find(sizes->second, std::ranges::not_equal_to{}) != sizes->second.end())
        return UsageError("two different sizes given (--ascii N, --size N)", kMkfontCommand);
    if (!parsed->positional.empty())
        return UsageError("unexpected argument " + parsed->positional.front(), kMkfontCommand);
    const auto source = parsed->value("--source");
    // -o wins when both spellings are given.
    const auto output = parsed->value("-o") ? parsed->value("-o") : parsed->value("--output");
    if (!source || (!output && !parsed->value("--glyphs")))
        return UsageError("mkfont needs --source and -o", kMkfontCommand);
    // Inputs and output are registered, and a refusal is heeded, before a builder runs. The output
    // must stay the first one registered, as WriteOutput addresses it as slot 0.
    CommandOutputs outputs(kMkfontCommand);
    outputs.Input("--source", std::string(*source));
    if (const auto symbols = parsed->value("--symbols"))
        outputs.Input("--symbols", std::string(*symbols));
    outputs.Output("-o", std::string(output.value_or("-"))); // --glyphs writes to standard output
    if (const auto refused = outputs.Refused())
        return *refused;

    // Stays empty when --size is not given, which is no error yet: --from column24 works without
    // it, and the other modes check for themselves.
    std::optional<int> size;
    if (const auto text = parsed->value("--size")) {
        size = ParseInt(*text, kSmallestGlyphSize, kLargestGlyphSize);
        if (!size)
            return UsageError("--size must be from 8 to 64", kMkfontCommand);
    }

    // Empty means not given and is passed on as such, so the default is left to the builder.
    std::optional<int> pixelSize;
    if (const auto text = parsed->value("--pixel-size")) {
        pixelSize = ParseInt(*text, 4, 256);
        if (!pixelSize)
            return UsageError("--pixel-size must be a whole number from 4 to 256", kMkfontCommand);
    }
    std::optional<int> threshold;
    if (const auto text = parsed->value("--threshold")) {
        threshold = ParseInt(*text, 1, 255);
        if (!threshold)
            return UsageError("--threshold must be a whole number from 1 to 255", kMkfontCommand);
    }
    // The outline source's options, for a font file or for --glyphs.
    const auto outlineOptions = [&] {
        // Both calls come after a check that size is set, so the 0 does not reach a builder from
        // here.
        fontbuilder::BuildOptions options;
        options.source = std::filesystem::path(*source);
        options.face = std::string(parsed->value("--face").value_or(""));
        options.size = size.value_or(0);
        options.traditional = parsed->flag("--traditional");
        options.pixelSize = pixelSize;
        options.threshold = threshold;
        return options;
    };
    // Comes before the other modes so that --glyphs together with --ascii or --from reaches the
    // refusal in WriteGlyphRecords. It is also the one mode that may run without an output, so
    // below this block output is known to be set.
    if (parsed->value("--glyphs")) {
        if (!size)
            return UsageError("mkfont needs --size N (8 to 64)", kMkfontCommand);
        return WriteGlyphRecords(*parsed, outlineOptions());
    }
    // The size may still be missing here and is then passed as 0, which MakeAsciiFile reports.
    // --from is refused there as well.
    if (parsed->flag("--ascii"))
        return MakeAsciiFile(*parsed,
                             {std::filesystem::path(*source), std::string(parsed->value("--face").value_or("")),
                              size.value_or(0), pixelSize, threshold},
                             std::filesystem::path(*output), outputs);

    std::optional<fontbuilder::BuildReport> report;
    if (const auto from = parsed->value("--from")) {
        if (*from != "column24")
            return UsageError("--from knows only column24", kMkfontCommand);
        // --size 24 is let through, since it agrees with the cells of such a file.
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
            return UsageError("mkfont needs --size N (8 to 64)", kMkfontCommand);
        report = fontbuilder::BuildFontFile(outlineOptions(), error);
    }
    // Serves both builders above: each leaves the report empty and fills error when it fails.
    if (!report)
        return SourceError(error);

    const std::filesystem::path outputPath(*output);
    if (const int status = WriteOutput(outputs, report->fontFile); status != kExitOk)
        return status;
    PrintReport(*report, outputPath);
    return kExitOk;
}

} // namespace tavelin::cli
