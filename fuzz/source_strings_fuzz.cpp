// The string literals check reads from C/C++ sources, against the characters table --strings-only
// collects from the same text: a string never holds a character the table would lack.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "text/source_scanner.h"
#include "text/utf8.h"

using namespace tavelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::vector<KeyedString> strings;
    std::string error;
    const bool ok = ScanSourceStrings(input, "f.c", strings, error);
    CharacterSet characters;
    std::string setError;
    const bool setOk = ScanSource(characters, input, "f.c", SourceLanguage::C, setError);
    fuzz::Check(ok == setOk && error == setError, "both scans refuse the same texts for the same reason");
    const int lines = int(std::count(input.begin(), input.end(), '\n')) + 1;
    for (const KeyedString &string : strings) {
        fuzz::Check(string.line >= 1 && string.line <= lines, "the line is inside the text");
        fuzz::Check(string.key == "f.c:" + std::to_string(string.line), "keyed by file and line");
        fuzz::Check(IsValidUtf8(string.text), "every string is UTF-8");
        for (const char32_t ch : CodePoints(string.text))
            fuzz::Check(ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch <= 0x9F) || characters.contains(ch),
                        "every character of a string is in the table's set");
    }
    return 0;
}
