#pragma once
// UTF-8, the engine's text encoding, to and from whole characters.

#include <string>
#include <string_view>
#include <vector>

namespace tavelin {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The characters of a UTF-8 text; each malformed byte becomes U+FFFD.
std::vector<char32_t> CodePoints(std::string_view utf8);

std::string Utf8(char32_t ch);

// "U+4E2D": the code point in hexadecimal, four digits at least, as characters are named in messages.
std::string CodePointName(char32_t ch);

// True when the bytes are UTF-8 throughout (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
// The text with each malformed byte replaced by U+FFFD, e.g. a file name for a message.
std::string ValidUtf8(std::string_view bytes);

} // namespace tavelin
