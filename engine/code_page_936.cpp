/*
 * Converts text between UTF-8 and GBK through iconv and gives the two-byte GBK code of a single
 * character. ToGbk and FromGbk each hold one Converter per thread, and the public functions go
 * through them. Failure to open a converter or to convert any part of the input gives an empty
 * optional, not partial text.
 */
#include "code_page_936.h"

#include <cerrno>
#include <iconv.h>

#include "utf8.h"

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
    // A copy would close the same iconv handle twice.
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    std::optional<std::string> convert(std::string_view input) {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            return std::nullopt;
        iconv(handle_, nullptr, nullptr, nullptr, nullptr); // reset the shift state
        // The size is a first guess that the loop enlarges when needed; empty input skips the loop
        // and yields an empty string.
        std::string output(input.size() * 2 + 8, '\0');
        char *in = const_cast<char *>(input.data());
        std::size_t inLeft = input.size();
        char *out = output.data();
        std::size_t outLeft = output.size();
        while (inLeft > 0) {
            if (iconv(handle_, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
                break;
            if (errno != E2BIG)
                return std::nullopt; // EILSEQ or EINVAL: not convertible
            // iconv has already advanced in and inLeft, so the next round goes on where this one
            // stopped. Resizing may move the buffer, so out is rebuilt from the count of bytes
            // written.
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

} // namespace

std::optional<std::uint16_t> DoubleByteCode(char32_t ch) {
    // ASCII has no double-byte code, and surrogates and values above 0x10FFFF are not characters.
    if (ch < 0x80 || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return std::nullopt;
    const auto code = ToGbk().convert(Utf8(ch));
    if (!code || code->size() != 2)
        return std::nullopt;
    // The bytes go through unsigned char so that a high byte does not sign-extend: D6 and D0 give
    // 0xD6D0.
    const auto high = static_cast<unsigned char>((*code)[0]);
    const auto low = static_cast<unsigned char>((*code)[1]);
    if (!(high & 0x80))
        return std::nullopt;
    return static_cast<std::uint16_t>(high << 8 | low);
}

std::optional<std::string> Utf8ToGbk(std::string_view utf8) { return ToGbk().convert(utf8); }

std::optional<std::string> GbkToUtf8(std::string_view gbk) { return FromGbk().convert(gbk); }

} // namespace tavelin
