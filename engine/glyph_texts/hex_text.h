#pragma once
// The texts of a byte: assembler hex ("0A5"), C literal ("0xA5") and bit text ("10100101").
// Only the uppercase digits 0-9 and A-F count as hex digits anywhere.

#include <cstdint>
#include <string>
#include <string_view>

namespace tavelin {

// Two uppercase hex digits, with a "0" in front when the high digit is a letter: 0x0A -> "0A", 0xA5 -> "0A5".
std::string DecToHex(std::uint8_t c1);

// The first two characters of H1 as eight bit characters, most significant first. A character that
// is not a hex digit contributes nothing.
std::string HexToBin(std::string_view H1);

// Characters 1-4 and 5-8 of B1 as the high and low digit, in the DecToHex form. A group that is
// not four "0"/"1" characters contributes nothing.
std::string BinToHex(std::string_view B1);

// "0x" and the last two characters of a three-character AsmHex, otherwise "0x" and H1 itself.
std::string Add0X(std::string_view H1);

// Table forms for the hot paths, the same texts: DecToHex(b), DecToHex(b) right-aligned in four
// characters, and Add0X(DecToHex(b)).
std::string_view AsmHexOf(std::uint8_t byte);
std::string_view AsmFieldOf(std::uint8_t byte);
std::string_view CLiteralOf(std::uint8_t byte);

} // namespace tavelin
