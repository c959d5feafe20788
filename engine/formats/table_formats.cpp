#include "formats/table_formats.h"

#include <algorithm>
#include <array>

#include "formats/asm_table.h"
#include "formats/bin_table.h"
#include "formats/c_table.h"

namespace tavelin {
namespace {

void WriteC(const GlyphTable &table, const TableSettings &settings, TableOutput &output) {
    AppendCTable(table, settings.headerInclude, output.text);
    AppendCHeader(table, CLookup::Pointer, output.header);
    output.declarations = output.header;
}

void WriteAsm(const GlyphTable &table, const TableSettings &, TableOutput &output) {
    AppendAsmTable(table, output.text);
    AppendCHeader(table, CLookup::None, output.declarations);
}

void WriteBin(const GlyphTable &table, const TableSettings &settings, TableOutput &output) {
    AppendBinTable(table, output.text);
    AppendBinIndex(table, settings.headerInclude, output.header);
    AppendCHeader(table, CLookup::Offset, output.declarations);
}

constexpr std::array kFormats{
    TableFormatSpec{TableFormat::C, "c", "C99 source", "", ".c", "header", WriteC},
    TableFormatSpec{TableFormat::Asm, "asm", "assembler DB lines", "汇编", ".asm", "", WriteAsm},
    TableFormatSpec{TableFormat::Bin, "bin", "raw records with a C index", "二进制 + C 索引", ".bin", "index",
                    WriteBin},
};

} // namespace

std::span<const TableFormatSpec> TableFormats() {
    return kFormats;
}

const TableFormatSpec &FormatSpec(TableFormat format) {
    const auto found = std::ranges::find(kFormats, format, &TableFormatSpec::format);
    return found != kFormats.end() ? *found : kFormats.front();
}

} // namespace tavelin
