// tavelin-cli export: the export file that Find on TEXT and an export would give in the window.
#include <iostream>

#include "batch_find.h"
#include "command_outputs.h"
#include "commands.h"
#include "fallback_fonts.h"
#include "glyph_texts/export_writer.h"
#include "text/code_page_936.h"
#include "text/utf8.h"
#include "text_input.h"

namespace tavelin::cli {

namespace {
constexpr OptionSpec kOptions[] = {
    kFontDirOption,
    kFontOption,
    kFontFileOption,
    kFontSizeOption,
    kFallbackOption,
    {"--arrangement", "N",
     "byte order by its place in the arrangement list: 0 横排, 1 下上列排, 2 上下列排, 3 下半列排, 4 上半列排", "0",
     "--arrangement 2"},
    kSchemeOption,
    {"--current", "", "export only the last character found, as \"导出当前汉字点阵\" does after a Find", "",
     "--current"},
    {"--encoding", "gbk|utf-8", "encoding of the export text", "gbk", "--encoding utf-8"},
    {"-o", "FILE",
     "write the export file here, atomically (an old file is replaced only by a complete one); - is standard output",
     "standard output", "-o font.txt"},
    kTextFileOption,
};
constexpr std::string_view kExamples[] = {
    "tavelin-cli export --encoding utf-8 中文",
    "tavelin-cli export --font 3 --arrangement 2 -o table.txt 温度电压",
    "tavelin-cli export --text-file strings.txt -o glyphs.txt",
};

// Find on text with its export written as it goes: the assembler records during the Find, then the C
// records in a second pass that looks the found characters up again, so neither rows nor the whole text
// are kept. With current, only the last character found, the current row after a Find.
int StreamExport(const FontOptions &options, std::string_view text, bool current, ExportWriter &writer,
                 bool &anyFound) {
    const FontImage image(options.font); // read once for the whole text
    const std::string_view label = FontLabel(options.font.entry());
    const std::string_view size = label.substr(0, label.find('*'));
    std::string character;
    const auto glyphOf = [&](char32_t ch) {
        character = Utf8(ch);
        return ExportGlyph{character, DoubleByteCode(ch).value_or(0), size};
    };
    std::vector<std::uint8_t> bytes;
    const auto arrange = [&](GlyphBytes &glyphBytes) {
        BuildArrangement(glyphBytes, options.font, options.scheme, writer.arrangement(), bytes);
    };

    char32_t last = 0;
    GlyphBytes lastBytes;
    const int status = FindEach(options, image, text, [&](char32_t ch, GlyphBytes &glyphBytes) {
        anyFound = true;
        if (current) {
            last = ch;
            lastBytes = glyphBytes;
            return;
        }
        arrange(glyphBytes);
        writer.AssemblerRecord(glyphOf(ch), bytes);
    });
    if (!anyFound)
        return status;
    if (current) {
        arrange(lastBytes);
        writer.AssemblerRecord(glyphOf(last), bytes);
        writer.CRecord(glyphOf(last), bytes);
    } else {
        writer.LineEnd();
        GlyphBytes glyphBytes;
        for (const char32_t ch : CodePoints(text)) {
            if (FindGlyphBytes(options, image, ch, glyphBytes) != LookupResult::GlyphFound)
                continue;
            arrange(glyphBytes);
            writer.CRecord(glyphOf(ch), bytes);
            writer.LineEnd();
        }
    }
    writer.Flush();
    return status;
}

} // namespace

const CommandSpec kExportCommand{"export",
                                 "Writes the export file of every row that Find on TEXT would add to the glyph list: "
                                 "the assembler records, then the C records, GBK with CR LF as the window writes it.",
                                 "[OPTIONS] TEXT|-", kOptions, kExamples};

int RunExport(std::span<const std::string> args) {
    int exitStatus = kExitOk;
    const auto parsed = ParseCommandArgs(args, kExportCommand, exitStatus);
    if (!parsed)
        return exitStatus;
    const auto text = ReadText(*parsed, kExportCommand, exitStatus);
    if (!text)
        return exitStatus;
    if (text->empty())
        return UsageError("the text is empty: nothing to export", kExportCommand);

    auto options = ReadFontOptions(*parsed, kExportCommand, exitStatus);
    if (!options)
        return exitStatus;
    // Drawn in the font's own cell: a 12x12 glyph is placed in its 16x16 cell later, as the font's are.
    GlyphSourceOptions source = options->SourceOptions(TwelveCell::Native);
    if (!AddFallbackGlyphs(*options, source, CodePoints(*text), exitStatus))
        return exitStatus;
    options->fallbackGlyphs = source.fallback;
    Arrangement arrangement = Arrangement::Row;
    if (const auto text = parsed->value("--arrangement")) {
        const auto position = ParseInt(*text, 0, int(kArrangements.size()) - 1);
        if (!position)
            return UsageError("--arrangement takes a position from 0 to 4", kExportCommand);
        arrangement = ArrangementAt(*position);
    }
    TextEncoding encoding = TextEncoding::Gbk;
    if (const auto text = parsed->value("--encoding")) {
        if (*text == "utf-8" || *text == "utf8")
            encoding = TextEncoding::Utf8;
        else if (*text != "gbk")
            return UsageError("--encoding takes gbk or utf-8", kExportCommand);
    }

    CommandOutputs outputs(kExportCommand);
    outputs.Input("--text-file", std::string(parsed->value("--text-file").value_or("-")));
    outputs.Fonts(*options);
    const std::size_t output = outputs.Output("-o", std::string(parsed->value("-o").value_or("-")));
    if (const auto refused = outputs.Refused())
        return *refused;
    ExportWriter writer(arrangement, encoding, [&](std::string_view block) { outputs.Write(output, block); });
    bool anyFound = false;
    const int status = StreamExport(*options, *text, parsed->flag("--current"), writer, anyFound);
    if (!anyFound) {
        // The window exports nothing from an empty list, and neither does this.
        std::cerr << "tavelin-cli: no character was found; nothing to export\n";
        return status;
    }
    return outputs.Commit(status);
}

} // namespace tavelin::cli
