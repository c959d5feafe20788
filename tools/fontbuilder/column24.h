#pragma once
// The classic 24x24 files in circulation (HZK24S, HZK24K, HZK24H, HZK24F, with their symbols in
// HZK24T) store each glyph column by column: 3 bytes a column, columns left to right, bit 7 the top
// pixel of each 8-row band. The hanzi files start at 0xB0A1, HZK24T at 0xA1A1.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavelin::fontbuilder {

inline constexpr int kColumn24RecordSize = 72;

// One column-wise record turned into the row-wise record of the same glyph.
void TransposeColumn24(std::span<const std::uint8_t, kColumn24RecordSize> columns,
                       std::span<std::uint8_t, kColumn24RecordSize> rows);

// True when a file of this size holds a whole number of records, at least one.
bool IsWholeColumn24File(std::size_t size);

// A whole 24-pixel font file from the bytes of a column-wise hanzi file and, if given, its symbol
// file. Records that lie past 0xF7FE, and symbol records past zone 15, are left out. Nothing, with
// the reason in error, when a file's size is not a whole number of records.
std::optional<std::string> ConvertColumn24(std::string_view hanzi, std::optional<std::string_view> symbols,
                                           std::string &error);

} // namespace tavelin::fontbuilder
