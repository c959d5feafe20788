#pragma once
// The export file written as it is made: each record goes straight into one reused buffer in the
// output encoding, which is handed on in blocks. Memory stays the same however many records there are.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "glyph_texts/arrangements.h"
#include "glyph_texts/export_file.h"
#include "glyph_texts/glyph_row.h"

namespace tavelin {

// What a record's heading names: the character (UTF-8), its double-byte code page 936 code, which
// is its GBK text, and the size text of its font ("16" in "[16*16]").
struct ExportGlyph {
    std::string_view character;
    std::uint16_t code = 0;
    std::string_view size;
};

class ExportWriter {
public:
    using Sink = std::function<void(std::string_view)>;
    static constexpr std::size_t kBlockSize = 64 * 1024;

    ExportWriter(Arrangement arrangement, TextEncoding encoding, Sink sink);
    ~ExportWriter() = default;
    ExportWriter(const ExportWriter &) = delete;
    ExportWriter &operator=(const ExportWriter &) = delete;

    // The records of a glyph from the bytes of the writer's arrangement.
    void AssemblerRecord(const ExportGlyph &glyph, std::span<const std::uint8_t> bytes);
    void CRecord(const ExportGlyph &glyph, std::span<const std::uint8_t> bytes);
    // The records of a glyph list row, from its texts.
    void AssemblerRecord(const GlyphRow &row);
    void CRecord(const GlyphRow &row);
    void LineEnd();
    Arrangement arrangement() const { return arrangement_; }
    // Hands on what is still in the buffer.
    void Flush();

private:
    void Heading(std::string_view opening, const ExportGlyph &glyph);
    void Recorded();

    Arrangement arrangement_;
    TextEncoding encoding_;
    std::string name_; // the arrangement's name in the output encoding
    Sink sink_;
    std::string buffer_;
};

// The record heading facts of a glyph list row; its code is looked up from its character.
ExportGlyph ExportGlyphOf(const GlyphRow &row);

// Writes the export of all rows, or of one row as "导出当前汉字点阵" does, to path atomically through an
// ExportWriter.
WriteOutcome WriteRowsExport(const std::filesystem::path &path, std::span<const GlyphRow> rows, Arrangement arrangement,
                             TextEncoding encoding = TextEncoding::Gbk);
WriteOutcome WriteRowExport(const std::filesystem::path &path, const GlyphRow &row, Arrangement arrangement,
                            TextEncoding encoding = TextEncoding::Gbk);

} // namespace tavelin
