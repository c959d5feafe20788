/*
 * Builds the export text of glyph rows in UTF-8 and turns it into file bytes. Both kinds of record
 * share AppendHeading and append to one string, so the export functions reserve once with
 * RecordsSize and fill it in place. WriteExportFile encodes the finished text as a whole and
 * writes only if that succeeded.
 */
#include "glyph_texts/export_file.h"

#include "text/code_page_936.h"

namespace tavelin {
namespace {

void AppendHeading(std::string &out, std::string_view opening, const GlyphRow &row, Arrangement arrangement) {
    // The tag starts with the cell size: "163216" gives "16", which then stands on both sides of
    // the "*".
    const std::string_view size = std::string_view(row.tag).substr(0, 2);
    out += opening;
    out += row.character;
    out += '[';
    out += size;
    out += '*';
    out += size;
    out += ']';
    out += NamesOf(arrangement).name;
    out += "\r\n";
}

void AppendAssemblerRecord(std::string &out, const GlyphRow &row, Arrangement arrangement) {
    AppendHeading(out, ";", row, arrangement);
    out += row.asmText(arrangement);
    out += "\r\n";
}

void AppendCRecord(std::string &out, const GlyphRow &row, Arrangement arrangement) {
    AppendHeading(out, "{//", row, arrangement);
    out += row.cText(arrangement);
    out += "};";
}

std::size_t RecordsSize(const GlyphRow &row, Arrangement arrangement) {
    // With a three-byte character and a twelve-byte name the assembler record adds 27 bytes and
    // the C record with its line end 31, together 58 of the 64. Going over would only cost a
    // reallocation.
    constexpr std::size_t kHeadings = 2 * 32; // two heading lines, the separators and line ends
    return kHeadings + row.asmText(arrangement).size() + row.cText(arrangement).size();
}

} // namespace

std::string AssemblerRecord(const GlyphRow &row, Arrangement arrangement) {
    std::string record;
    AppendAssemblerRecord(record, row, arrangement);
    return record;
}

std::string CRecord(const GlyphRow &row, Arrangement arrangement) {
    std::string record;
    AppendCRecord(record, row, arrangement);
    return record;
}

std::string ExportAllText(std::span<const GlyphRow> rows, Arrangement arrangement) {
    std::size_t size = 2;
    for (const GlyphRow &row : rows)
        size += RecordsSize(row, arrangement);
    std::string text;
    text.reserve(size);
    for (const GlyphRow &row : rows)
        AppendAssemblerRecord(text, row, arrangement);
    text += "\r\n";
    for (const GlyphRow &row : rows) {
        AppendCRecord(text, row, arrangement);
        text += "\r\n";
    }
    return text;
}

std::string ExportCurrentText(const GlyphRow &row, Arrangement arrangement) {
    std::string text;
    text.reserve(RecordsSize(row, arrangement));
    AppendAssemblerRecord(text, row, arrangement);
    AppendCRecord(text, row, arrangement);
    return text;
}

std::optional<std::string> EncodeExportText(std::string_view utf8Text, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8)
        return std::string(utf8Text);
    return Utf8ToGbk(utf8Text);
}

WriteOutcome WriteExportFile(const std::filesystem::path &path, std::string_view utf8Text, TextEncoding encoding) {
    const auto bytes = EncodeExportText(utf8Text, encoding);
    // Returning here leaves path untouched, so a file already there keeps its content.
    if (!bytes)
        return {false, "the text holds a character that GBK cannot encode"};
    return WriteFileAtomically(path, *bytes);
}

} // namespace tavelin
