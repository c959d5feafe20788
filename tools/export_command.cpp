// tavelin-cli export: the export file that Find on TEXT and an export would give in the window.
#include <iostream>

#include "batch_find.h"
#include "commands.h"
#include "export_file.h"

namespace tavelin::cli {

namespace {
constexpr OptionSpec kOptions[] = {
    kFontDirOption,
    kFontOption,
    {"--arrangement", "N",
     "byte order by its place in the arrangement list: 0 横排, 1 下上列排, 2 上下列排, 3 下半列排, 4 上半列排", "0",
     "--arrangement 2"},
    kSchemeOption,
    {"--current", "", "export only the last character found, as \"导出当前汉字点阵\" does after a Find", "",
     "--current"},
    {"--encoding", "gbk|utf-8", "encoding of the export text", "gbk", "--encoding utf-8"},
    {"-o", "FILE", "write the export file here, atomically (an old file is replaced only by a complete one)",
     "standard output", "-o font.txt"},
};
constexpr std::string_view kExamples[] = {
    "tavelin-cli export --encoding utf-8 中文",
    "tavelin-cli export --font 3 --arrangement 2 -o table.txt 温度电压",
};
} // namespace

const CommandSpec kExportCommand{"export",
                                 "Writes the export file of every row that Find on TEXT would add to the glyph list: "
                                 "the assembler records, then the C records, GBK with CR LF as the window writes it.",
                                 "[OPTIONS] TEXT", kOptions, kExamples};

int RunExport(std::span<const std::string> args) {
    int exitStatus = kExitOk;
    const auto parsed = ParseCommandArgs(args, kExportCommand, exitStatus);
    if (!parsed)
        return exitStatus;
    if (parsed->positional.size() != 1)
        return UsageError("export takes one TEXT", kExportCommand);
    if (parsed->positional.front().empty())
        return UsageError("the text is empty: nothing to export", kExportCommand);

    const auto options = ReadFontOptions(*parsed, kExportCommand, exitStatus);
    if (!options)
        return exitStatus;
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

    const BatchFind found = FindAll(*options, parsed->positional.front());
    if (found.rows.empty()) {
        // The window exports nothing from an empty list, and neither does this.
        std::cerr << "tavelin-cli: no character was found; nothing to export\n";
        return found.exitStatus;
    }
    // After a Find the current row is the last one found.
    const std::string text = parsed->flag("--current") ? ExportCurrentText(found.rows.back(), arrangement)
                                                       : ExportAllText(found.rows, arrangement);
    if (const auto output = parsed->value("-o")) {
        const WriteOutcome written = WriteExportFile(std::string(*output), text, encoding);
        if (!written.ok) {
            std::cerr << "tavelin-cli: cannot write " << *output << ": " << written.reason << '\n';
            return kExitCannotWrite;
        }
    } else if (const auto bytes = EncodeExportText(text, encoding)) {
        std::cout << *bytes;
    } else {
        std::cerr << "tavelin-cli: the text cannot be written as GBK\n";
        return kExitCannotWrite;
    }
    return FinishStandardOutput(found.exitStatus);
}

} // namespace tavelin::cli
