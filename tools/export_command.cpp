// tavelin-cli export: the export file that Find on TEXT and an export would give in the window.
#include <iostream>

#include "batch_find.h"
#include "commands.h"
#include "export_file.h"

namespace tavelin::cli {

namespace {
constexpr std::string_view kUsage = "usage: tavelin-cli export [--font-dir DIR] [--font N] [--arrangement N] "
                                    "[--scheme X,Y] [--current] [--encoding gbk|utf-8] [-o FILE] TEXT";
constexpr std::string_view kValueOptions[] = {"--font-dir", "--font", "--arrangement", "--scheme", "--encoding", "-o"};
constexpr std::string_view kFlagOptions[] = {"--current"};
} // namespace

int RunExport(std::span<const std::string> args) {
    int exitStatus = kExitOk;
    const auto parsed = ParseCommandArgs(args, kValueOptions, kFlagOptions, kUsage, exitStatus);
    if (!parsed)
        return exitStatus;
    if (parsed->positional.size() != 1)
        return UsageError("export takes one TEXT", kUsage);
    if (parsed->positional.front().empty())
        return UsageError("the text is empty: nothing to export", kUsage);

    const auto options = ReadFontOptions(*parsed, kUsage, exitStatus);
    if (!options)
        return exitStatus;
    Arrangement arrangement = Arrangement::Row;
    if (const auto text = parsed->value("--arrangement")) {
        const auto position = ParseInt(*text, 0, int(kArrangements.size()) - 1);
        if (!position)
            return UsageError("--arrangement takes a position from 0 to 4", kUsage);
        arrangement = ArrangementAt(*position);
    }
    TextEncoding encoding = TextEncoding::Gbk;
    if (const auto text = parsed->value("--encoding")) {
        if (*text == "utf-8" || *text == "utf8")
            encoding = TextEncoding::Utf8;
        else if (*text != "gbk")
            return UsageError("--encoding takes gbk or utf-8", kUsage);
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
