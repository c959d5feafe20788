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

// True when every byte of the text belongs to a well-formed UTF-8 character.
bool IsUtf8(std::string_view text);

} // namespace tavelin
