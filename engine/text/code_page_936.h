#pragma once
// Code page 936 (GB2312/GBK) through the C library's iconv.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavelin {

// The double-byte code page 936 code of a character (high byte first), or nothing when the
// character is single-byte there (ASCII) or has no code at all. GB2312's forms U+2015 and U+30FB give
// A1AA and A1A4, as U+2014 and U+00B7 do.
std::optional<std::uint16_t> DoubleByteCode(char32_t ch);

// UTF-8 text as GBK bytes; nothing when some character has no GBK code.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

// GBK bytes as UTF-8 text; nothing when the bytes are not valid GBK.
std::optional<std::string> GbkToUtf8(std::string_view gbk);

// The characters that a code of the GB2312 grid stands for, best first: GB18030's mapping, then the
// C library's GB2312 mapping where it differs (A1A4 and A1AA: U+30FB and U+2015 there, U+00B7 and
// U+2014 in GB18030 and in the fonts). Empty when GB2312 assigns no character to the code.
std::vector<char32_t> Gb2312Characters(std::uint16_t code);

} // namespace tavelin
