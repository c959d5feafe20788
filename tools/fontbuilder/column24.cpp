/*
 * Turns font data stored column by column into the row-wise layout of a 24-pixel font file.
 * Conversion checks that each input is made of whole records, allocates a zero-filled output, then
 * transposes the records one at a time straight into their places. Hanzi and symbols go to
 * separate ranges, and whatever neither input covers stays blank.
 */
#include "column24.h"

#include <algorithm>

#include "font/glyph_lookup.h"
#include "gb2312_chart.h"
#include "glyph_cell.h"

namespace tavelin::fontbuilder {

namespace {
constexpr int kSize = 24;
constexpr int kBytesPerRow = 3;
constexpr int kSymbolRecords = 15 * kPositionsPerZone; // zones 1-15

bool WholeRecords(std::string_view bytes, std::string_view what, std::string &error) {
    if (IsWholeColumn24File(bytes.size()))
        return true;
    error = std::string(what) + " is not a column-wise 24x24 file: its size, " + std::to_string(bytes.size()) +
            " bytes, is not a whole number of 72-byte records";
    return false;
}

// Input beyond recordLimit is dropped and a shorter input leaves the remaining records as they
// were. The caller must make file large enough for firstRecord plus the copied count, as nothing
// is checked here.
void CopyRecords(std::string_view from, int firstRecord, int recordLimit, std::string &file) {
    const int count = std::min<int>(int(from.size() / kColumn24RecordSize), recordLimit);
    for (int i = 0; i < count; ++i) {
        const auto *columns =
            reinterpret_cast<const std::uint8_t *>(from.data()) + std::size_t(i) * kColumn24RecordSize;
        auto *rows = reinterpret_cast<std::uint8_t *>(file.data()) + std::size_t(firstRecord + i) * kColumn24RecordSize;
        TransposeColumn24(std::span<const std::uint8_t, kColumn24RecordSize>(columns, kColumn24RecordSize),
                          std::span<std::uint8_t, kColumn24RecordSize>(rows, kColumn24RecordSize));
    }
}

} // namespace

bool IsWholeColumn24File(std::size_t size) {
    return size > 0 && size % kColumn24RecordSize == 0;
}

void TransposeColumn24(std::span<const std::uint8_t, kColumn24RecordSize> columns,
                       std::span<std::uint8_t, kColumn24RecordSize> rows) {
    // Bits are only ORed in below, so old contents must be cleared first; the two spans must
    // therefore not overlap.
    std::ranges::fill(rows, 0);
    for (int column = 0; column < kSize; ++column) {
        for (int row = 0; row < kSize; ++row) {
            // For example, column 10, row 17 is read from byte 32, mask 0x40, and written to byte
            // 52, mask 0x20.
            if (columns[column * 3 + row / 8] & (0x80 >> (row % 8)))
                rows[row * kBytesPerRow + column / 8] |= std::uint8_t(0x80 >> (column % 8));
        }
    }
}

std::optional<std::string> ConvertColumn24(std::string_view hanzi, std::optional<std::string_view> symbols,
                                           std::string &error) {
    if (!WholeRecords(hanzi, "the hanzi file", error) || (symbols && !WholeRecords(*symbols, "the symbol file", error)))
        return std::nullopt;
    std::string file(FontFileSize(kSize), '\0');
    const int firstHanzi = *RecordIndex(kFirstHanziCode);
    // The limit is the room left after firstHanzi, which keeps a long input from writing past the
    // code grid.
    CopyRecords(hanzi, firstHanzi, kGb2312CodeCount - firstHanzi, file);
    if (symbols)
        CopyRecords(*symbols, 0, kSymbolRecords, file);
    return file;
}

} // namespace tavelin::fontbuilder
