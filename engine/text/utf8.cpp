/*
 * Converts between UTF-8 bytes and code points. CodePoints never fails but puts U+FFFD for what it
 * cannot decode, and Utf8 encodes one character. ValidUtf8 chains the two, and IsValidUtf8
 * compares that result with its input.
 */
#include "text/utf8.h"

#include <algorithm>
#include <bit>

namespace tavelin {

std::vector<char32_t> CodePoints(std::string_view utf8) {
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // A stray trail byte, or a lead from 0xF8 up, has length 0 and so is invalid.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t ch = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        bool valid = length > 0 && i + length <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            ch = ch << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (ch < kSmallest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)))
            valid = false;
        if (!valid) {
            out.push_back(kReplacementCharacter);
            // One byte only, so what follows a broken sequence survives: E6 41 gives U+FFFD and A.
            ++i;
        } else {
            out.push_back(ch);
            i += length;
        }
    }
    return out;
}

std::string CodePointName(char32_t ch) {
    std::string name = "U+";
    // Starts at the highest hex digit: U+1F600 has 17 bits, so shift 16 and five digits.
    for (int shift = std::max(12, (int(std::bit_width(unsigned(ch))) - 1) / 4 * 4); shift >= 0; shift -= 4)
        name += "0123456789ABCDEF"[(ch >> shift) & 15];
    return name;
}

// Surrogates are not checked for; callers keep them out.
std::string Utf8(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out += char(ch);
    } else if (ch < 0x800) {
        out += char(0xC0 | (ch >> 6));
        out += char(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += char(0xE0 | (ch >> 12));
        out += char(0x80 | ((ch >> 6) & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    } else {
        out += char(0xF0 | (ch >> 18));
        out += char(0x80 | ((ch >> 12) & 0x3F));
        out += char(0x80 | ((ch >> 6) & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    }
    return out;
}

// A U+FFFD already in the text encodes back to itself, so it counts as valid.
bool IsValidUtf8(std::string_view bytes) {
    return ValidUtf8(bytes) == bytes;
}

std::string ValidUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char32_t ch : CodePoints(bytes))
        out += Utf8(ch);
    return out;
}

} // namespace tavelin
