#pragma once
// The export file: assembler and C records of glyph list rows in one arrangement, as GBK with CR LF.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "glyph_texts/glyph_row.h"
#include "io/atomic_file.h"

namespace tavelin {

// ";中[16*16]横排" CR LF, the assembler text, CR LF.
std::string AssemblerRecord(const GlyphRow &row, Arrangement arrangement);
// "{//中[16*16]横排" CR LF, the C text, "};".
std::string CRecord(const GlyphRow &row, Arrangement arrangement);

// Export of all rows: every assembler record, one CR LF, then every C record followed by CR LF. UTF-8.
std::string ExportAllText(std::span<const GlyphRow> rows, Arrangement arrangement);
// Export of one row: its assembler record directly followed by its C record. UTF-8.
std::string ExportCurrentText(const GlyphRow &row, Arrangement arrangement);

enum class TextEncoding { Gbk, Utf8 };

// An export text (UTF-8) as the bytes of the file; nothing when GBK cannot encode some character.
std::optional<std::string> EncodeExportText(std::string_view utf8Text, TextEncoding encoding);

// Writes an export text (UTF-8) to path in the given encoding, atomically.
WriteOutcome WriteExportFile(const std::filesystem::path &path, std::string_view utf8Text,
                             TextEncoding encoding = TextEncoding::Gbk);

} // namespace tavelin
