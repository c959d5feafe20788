#include "text/code_page_936.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <string>
#include <vector>

#include "text/utf8.h"

namespace tavelin {
namespace {

// One converter per direction and thread, opened on first use: iconv_open is far
// dearer than a conversion.
class Converter {
public:
    Converter(const char *to, const char *from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (handle_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(handle_);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    std::optional<std::string> convert(std::string_view input) {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            return std::nullopt;
        iconv(handle_, nullptr, nullptr, nullptr, nullptr); // reset the shift state
        std::string output(input.size() + 8, '\0');         // seldom too small: CJK shrinks from UTF-8 to GBK
        char *in = const_cast<char *>(input.data());
        std::size_t inLeft = input.size();
        char *out = output.data();
        std::size_t outLeft = output.size();
        while (inLeft > 0) {
            if (iconv(handle_, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
                break;
            if (errno != E2BIG)
                return std::nullopt; // EILSEQ or EINVAL: not convertible
            const std::size_t used = output.size() - outLeft;
            output.resize(output.size() * 2);
            out = output.data() + used;
            outLeft = output.size() - used;
        }
        output.resize(output.size() - outLeft);
        return output;
    }

private:
    iconv_t handle_;
};

Converter &ToGbk() {
    thread_local Converter converter("GBK", "UTF-8");
    return converter;
}

Converter &FromGbk() {
    thread_local Converter converter("UTF-8", "GBK");
    return converter;
}

Converter &FromGb2312() {
    thread_local Converter converter("UTF-8", "GB2312");
    return converter;
}

Converter &FromGb18030() {
    thread_local Converter converter("UTF-8", "GB18030");
    return converter;
}

// The one character that converter makes of a double-byte code, if it makes exactly one.
std::optional<char32_t> DecodeOne(Converter &converter, std::uint16_t code) {
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    const auto utf8 = converter.convert(std::string_view(bytes, 2));
    if (!utf8)
        return std::nullopt;
    const auto characters = CodePoints(*utf8);
    if (characters.size() != 1 || characters.front() == kReplacementCharacter)
        return std::nullopt;
    return characters.front();
}

constexpr std::uint16_t kUnknown = 0, kNoCode = 1;

// The codes of GB2312's rows (A1..F7 by A1..FE), decoded in a few converter calls rather than one per
// character: each character that one code alone gives is known to have that code. Characters two
// codes give, or none, stay unknown and are asked one by one.
void LearnGb2312Rows(std::array<std::uint16_t, 0x10000> &known) {
    std::vector<std::uint16_t> codes;
    std::string bytes;
    for (unsigned lead = 0xA1; lead <= 0xF7; ++lead) {
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            codes.push_back(std::uint16_t(lead << 8 | trail));
            bytes += char(lead);
            bytes += char(trail);
        }
    }
    const iconv_t handle = iconv_open("UTF-32LE", "GBK");
    if (handle == reinterpret_cast<iconv_t>(-1))
        return;
    std::vector<char32_t> decoded(codes.size(), 0);
    char *in = bytes.data();
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        const std::size_t first = (bytes.size() - inLeft) / 2;
        char *out = reinterpret_cast<char *>(decoded.data() + first);
        std::size_t outLeft = (decoded.size() - first) * sizeof(char32_t);
        const bool stopped = iconv(handle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1);
        // One character a code, or the codes cannot be told apart: leave them all to the one-by-one way.
        const std::size_t codesDone = (bytes.size() - inLeft) / 2 - first;
        const std::size_t charactersDone = (decoded.size() - first) - outLeft / sizeof(char32_t);
        if ((bytes.size() - inLeft) % 2 != 0 || codesDone != charactersDone || (stopped && errno != EILSEQ)) {
            iconv_close(handle);
            return;
        }
        if (stopped) { // a code with no character: step over it
            decoded[first + codesDone] = 0;
            in += 2;
            inLeft -= 2;
            iconv(handle, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(handle);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const char32_t ch = decoded[i];
        if (ch < 0x80 || ch > 0xFFFF)
            continue;
        known[ch] = known[ch] == kUnknown ? codes[i] : kNoCode; // kNoCode here: given twice
    }
    for (std::uint16_t &answer : known) {
        if (answer == kNoCode)
            answer = kUnknown;
    }
}

} // namespace

std::optional<std::uint16_t> DoubleByteCode(char32_t ch) {
    // Code page 936 has no code outside the BMP. Answers are kept per character: a converter call
    // costs far more than the whole rest of a lookup.
    thread_local std::array<std::uint16_t, 0x10000> known = [] {
        std::array<std::uint16_t, 0x10000> learnt{};
        LearnGb2312Rows(learnt);
        return learnt;
    }();
    if (ch < 0x80 || ch > 0xFFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return std::nullopt;
    // GB2312's own forms of A1AA and A1A4 (iconv -f GB2312), which code page 936 gives as U+2014 and U+00B7
    // and has no code (or only a GBK extension one) for.
    if (ch == U'\u2015')
        return std::uint16_t(0xA1AA);
    if (ch == U'\u30FB')
        return std::uint16_t(0xA1A4);
    std::uint16_t &answer = known[ch];
    if (answer == kUnknown) {
        answer = kNoCode;
        const auto code = ToGbk().convert(Utf8(ch));
        if (code && code->size() == 2 && (static_cast<unsigned char>((*code)[0]) & 0x80))
            answer =
                std::uint16_t(static_cast<unsigned char>((*code)[0]) << 8 | static_cast<unsigned char>((*code)[1]));
    }
    if (answer == kNoCode)
        return std::nullopt;
    return answer;
}

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
    return ToGbk().convert(utf8);
}

std::optional<std::string> GbkToUtf8(std::string_view gbk) {
    return FromGbk().convert(gbk);
}

std::vector<char32_t> Gb2312Characters(std::uint16_t code) {
    std::vector<char32_t> characters;
    if ((code >> 8) < 0xA1 || (code & 0xFF) < 0xA1 || (code >> 8) == 0xFF || (code & 0xFF) == 0xFF)
        return characters;
    const auto gb2312 = DecodeOne(FromGb2312(), code);
    if (!gb2312)
        return characters;
    if (const auto gb18030 = DecodeOne(FromGb18030(), code); gb18030 && *gb18030 != *gb2312)
        characters.push_back(*gb18030);
    characters.push_back(*gb2312);
    return characters;
}

} // namespace tavelin
