// The column-wise 24x24 import. Input: one byte that splits the rest into the hanzi file and, when
// odd, a symbol file. Every record must arrive transposed at its code, and a file that is not whole
// records must be refused.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "column24.h"
#include "font/glyph_lookup.h"
#include "fuzz_support.h"
#include "gb2312_chart.h"
#include "glyph_cell.h"

using namespace tavelin;
using namespace tavelin::fontbuilder;

namespace {

// Reads a record stored column by column: three bytes per column, the topmost pixel in the high
// bit. Row 9, column 2 is byte 2 * 3 + 1 = 7, mask 0x40.
bool ColumnPixel(std::string_view record, int row, int column) {
    return (std::uint8_t(record[std::size_t(column * 3 + row / 8)]) & (0x80 >> (row % 8))) != 0;
}

// The same arithmetic with row and column swapped, so equal answers from both readers mean the
// record was transposed.
bool RowPixel(std::string_view record, int row, int column) {
    return (std::uint8_t(record[std::size_t(row * 3 + column / 8)]) & (0x80 >> (column % 8))) != 0;
}

// Compares record i of an import file with record firstRecord + i of the built file, pixel by
// pixel.
void CheckRecords(std::string_view from, int firstRecord, int limit, std::string_view file) {
    // Records beyond the limit are not compared, as they have no place in this part of the grid.
    const int count = std::min<int>(int(from.size() / kColumn24RecordSize), limit);
    for (int i = 0; i < count; ++i) {
        const auto columns = from.substr(std::size_t(i) * kColumn24RecordSize, kColumn24RecordSize);
        const auto rows = file.substr(std::size_t(firstRecord + i) * kColumn24RecordSize, kColumn24RecordSize);
        for (int r = 0; r < 24; ++r)
            for (int c = 0; c < 24; ++c)
                fuzz::Check(ColumnPixel(columns, r, c) == RowPixel(rows, r, c), "pixel transposed");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);
    // Counts the symbol file in whole records: first byte 5 gives two records and sets the odd
    // flag. The cap keeps substr in range and can cut the last record short, which produces symbol
    // files that must be refused.
    const std::size_t split = std::min<std::size_t>(std::size_t(data[0] >> 1) * kColumn24RecordSize, rest.size());
    const bool withSymbols = data[0] & 1;
    const std::string_view hanzi = withSymbols ? rest.substr(split) : rest;
    const std::string_view symbols = rest.substr(0, withSymbols ? split : 0);

    std::string error;
    // An odd first byte passes a symbol file even when its length is zero; nullopt is kept for
    // even ones.
    const auto file = ConvertColumn24(hanzi, withSymbols ? std::optional(symbols) : std::nullopt, error);
    const bool whole = IsWholeColumn24File(hanzi.size()) && (!withSymbols || IsWholeColumn24File(symbols.size()));
    fuzz::Check(file.has_value() == whole, "whole files are converted, others refused");
    if (!file) {
        fuzz::Check(!error.empty(), "a refusal says why");
        return 0;
    }
    fuzz::Check(file->size() == FontFileSize(24), "the whole grid of 24-pixel records");
    // Hanzi records start at this index in the built file, while symbol records start at 0.
    const int firstHanzi = *RecordIndex(kFirstHanziCode);
    CheckRecords(hanzi, firstHanzi, kGb2312CodeCount - firstHanzi, *file);
    if (withSymbols)
        CheckRecords(symbols, 0, 15 * kPositionsPerZone, *file);
    return 0;
}
