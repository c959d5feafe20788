/*
 * Streams export records into one buffer and passes it to a sink in blocks, so the text never has
 * to exist as a whole. Each record method writes heading, data and closing text, then lets
 * Recorded flush once the buffer has reached the block size. WriteThrough ties the writer to an
 * AtomicFile and fixes the order: records, last flush, commit.
 */
#include "glyph_texts/export_writer.h"

#include "text/code_page_936.h"
#include "text/utf8.h"

namespace tavelin {

ExportWriter::ExportWriter(Arrangement arrangement, TextEncoding encoding, Sink sink)
    : arrangement_(arrangement), encoding_(encoding), sink_(std::move(sink)) {
    // Every name has a GBK text; the only conversion of the whole export.
    name_ = EncodeExportText(NamesOf(arrangement).name, encoding).value_or(std::string());
    // Flushing happens only after a whole record, so one may start just below the block size. 72
    // bytes of assembler data take 9 * 52 = 468 characters, which fits the extra 1024 without a
    // reallocation.
    buffer_.reserve(kBlockSize + 1024);
}

void ExportWriter::Heading(std::string_view opening, const ExportGlyph &glyph) {
    buffer_ += opening;
    if (encoding_ == TextEncoding::Utf8) {
        buffer_ += glyph.character;
    } else {
        // High byte first, as GBK stores it: 0xD6D0 becomes D6, then D0.
        buffer_ += char(glyph.code >> 8);
        buffer_ += char(glyph.code & 0xFF);
    }
    buffer_ += '[';
    buffer_ += glyph.size;
    buffer_ += '*';
    buffer_ += glyph.size;
    buffer_ += ']';
    buffer_ += name_;
    buffer_ += "\r\n";
}

void ExportWriter::Recorded() {
    if (buffer_.size() >= kBlockSize)
        Flush();
}

void ExportWriter::AssemblerRecord(const ExportGlyph &glyph, std::span<const std::uint8_t> bytes) {
    Heading(";", glyph);
    AppendAsmDataText(buffer_, bytes);
    buffer_ += "\r\n";
    Recorded();
}

void ExportWriter::CRecord(const ExportGlyph &glyph, std::span<const std::uint8_t> bytes) {
    Heading("{//", glyph);
    AppendCDataText(buffer_, bytes);
    buffer_ += "};";
    Recorded();
}

void ExportWriter::AssemblerRecord(const GlyphRow &row) {
    Heading(";", ExportGlyphOf(row));
    buffer_ += row.asmText(arrangement_);
    buffer_ += "\r\n";
    Recorded();
}

void ExportWriter::CRecord(const GlyphRow &row) {
    Heading("{//", ExportGlyphOf(row));
    buffer_ += row.cText(arrangement_);
    buffer_ += "};";
    Recorded();
}

void ExportWriter::LineEnd() {
    buffer_ += "\r\n";
}

void ExportWriter::Flush() {
    // The sink gets a view of the buffer that is cleared right afterwards, so it must use or copy
    // the block during the call.
    if (!buffer_.empty())
        sink_(buffer_);
    buffer_.clear();
}

// The result holds views into row, so row must outlive it.
ExportGlyph ExportGlyphOf(const GlyphRow &row) {
    const auto characters = CodePoints(row.character);
    const auto code = characters.empty() ? std::nullopt : DoubleByteCode(characters.front());
    return {row.character, code.value_or(0), std::string_view(row.tag).substr(0, 2)};
}

namespace {
WriteOutcome WriteThrough(const std::filesystem::path &path, Arrangement arrangement, TextEncoding encoding,
                          const std::function<void(ExportWriter &)> &records) {
    AtomicFile file(path);
    ExportWriter writer(arrangement, encoding, [&file](std::string_view block) { file.Write(block); });
    records(writer);
    // The destructor does not flush; without this call the records still in the buffer would miss
    // the commit.
    writer.Flush();
    return file.Commit();
}
} // namespace

WriteOutcome WriteRowsExport(const std::filesystem::path &path, std::span<const GlyphRow> rows, Arrangement arrangement,
                             TextEncoding encoding) {
    return WriteThrough(path, arrangement, encoding, [rows](ExportWriter &writer) {
        for (const GlyphRow &row : rows)
            writer.AssemblerRecord(row);
        writer.LineEnd();
        // A second pass, because the assembler records of all rows come before the first C record.
        for (const GlyphRow &row : rows) {
            writer.CRecord(row);
            writer.LineEnd();
        }
    });
}

WriteOutcome WriteRowExport(const std::filesystem::path &path, const GlyphRow &row, Arrangement arrangement,
                            TextEncoding encoding) {
    return WriteThrough(path, arrangement, encoding, [&row](ExportWriter &writer) {
        writer.AssemblerRecord(row);
        writer.CRecord(row);
    });
}

} // namespace tavelin
