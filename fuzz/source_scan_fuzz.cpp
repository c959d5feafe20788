// The source scanner through its public entry: C and assembler texts, UTF-8 and GBK, strings only or
// every character. Whatever the bytes, what is collected is characters.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "text/character_set.h"

using namespace tavelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1)
        return 0;
    // First byte: encoding, strings only, and the file name's kind; the rest is the file's bytes.
    static constexpr std::string_view kNames[] = {"ui.c", "font.asm", "strings.txt", "view.cpp"};
    SourceScanOptions options;
    options.encoding = data[0] & 1 ? SourceEncoding::Gbk : SourceEncoding::Utf8;
    options.stringsOnly = (data[0] & 2) != 0;
    const std::string_view name = kNames[(data[0] >> 2) % std::size(kNames)];
    const std::string_view bytes(reinterpret_cast<const char *>(data + 1), size - 1);

    CharacterSet characters;
    std::string error;
    const bool read = characters.AddSource(bytes, name, options, error);
    fuzz::Check(read || !error.empty(), "a refused text says why");
    for (const CharacterEntry &entry : characters.entries()) {
        fuzz::Check(entry.ch < kCodePointLimit && (entry.ch < 0xD800 || entry.ch > 0xDFFF),
                    "every character collected is a Unicode scalar value");
        fuzz::Check(entry.ch >= 0x20 && (entry.ch < 0x7F || entry.ch > 0x9F), "no control character");
        fuzz::Check(entry.origin.file == name && entry.origin.line >= 1, "each character knows its file and line");
        fuzz::Check(characters.contains(entry.ch), "an entry is in the set");
    }
    fuzz::Check(characters.entries().size() <= bytes.size(), "no more characters than bytes");

    // Strings only is a part of every character, escapes aside (\u4E2D is 中 only inside a literal).
    if (read && bytes.find('\\') == std::string_view::npos) {
        SourceScanOptions all = options;
        all.stringsOnly = false;
        CharacterSet every;
        std::string everyError;
        if (options.stringsOnly && every.AddSource(bytes, name, all, everyError)) {
            for (const CharacterEntry &entry : characters.entries())
                fuzz::Check(every.contains(entry.ch), "a string's character is a character of the file");
        }
    }
    return 0;
}
