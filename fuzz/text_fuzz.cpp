// The text path: UTF-8 to characters and back, code page 936 both ways, the record addressing.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "font/glyph_lookup.h"
#include "fuzz_support.h"
#include "text/code_page_936.h"
#include "text/utf8.h"

using namespace tavelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::vector<char32_t> characters = CodePoints(input);
    fuzz::Check(characters.size() <= input.size(), "no more characters than bytes");
    std::string again;
    // Rebuilds the text one character at a time and checks each alone, so a failure points at a
    // character and not only at the whole text.
    for (const char32_t ch : characters) {
        fuzz::Check(ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF), "a Unicode scalar value");
        again += Utf8(ch);
        const std::vector<char32_t> one = CodePoints(Utf8(ch));
        fuzz::Check(one.size() == 1 && one.front() == ch, "one character survives UTF-8 and back");
        // Characters without a double-byte code skip these checks, and codes without a record skip
        // the inner ones.
        if (const auto code = DoubleByteCode(ch)) {
            fuzz::Check(*code >= 0x8100, "a double-byte code has its lead byte");
            if (const auto index = RecordIndex(*code)) {
                fuzz::Check(*index >= 0 && *index < kAddressableRecords, "record index inside the grid");
                // RecordIndex and CodeOfRecord must be inverses, or a glyph would be read from
                // another character's record.
                fuzz::Check(CodeOfRecord(*index) == *code, "record index and code agree");
            }
        }
    }
    // Well-formed UTF-8 comes back byte for byte.
    if (std::ranges::find(characters, kReplacementCharacter) == characters.end())
        fuzz::Check(again == input, "well-formed UTF-8 round trip");

    // Text with characters that GBK lacks may be refused here; only a successful conversion has to
    // be readable again.
    if (const auto gbk = Utf8ToGbk(input)) {
        const auto back = GbkToUtf8(*gbk);
        fuzz::Check(back.has_value(), "GBK that was made can be read");
        // Compares counts and not bytes.
        fuzz::Check(CodePoints(*back).size() == characters.size(), "GBK keeps the characters");
    }
    // The same raw bytes are now taken as GBK, independently of the UTF-8 checks above.
    if (const auto utf8 = GbkToUtf8(input))
        fuzz::Check(Utf8ToGbk(*utf8).has_value(), "text read from GBK can be written as GBK");
    return 0;
}
