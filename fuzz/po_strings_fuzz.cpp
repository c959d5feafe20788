// gettext .po files as check reads them: msgctxt, plurals, continuations, escapes, obsolete entries.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "text/po_strings.h"
#include "text/utf8.h"

using namespace tavelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::vector<KeyedString> strings;
    std::string error;
    const bool ok = ReadPoStrings(input, strings, error);
    fuzz::Check(ok == error.empty(), "a reason exactly when the file is refused");
    // Counts a last line that has no newline, so an empty file has one line and the range below is
    // never empty.
    const int lines = int(std::count(input.begin(), input.end(), '\n')) + 1;
    // The strings are checked whether or not the file was accepted, so what was read before an
    // error must keep the same promises.
    for (const KeyedString &string : strings) {
        // An entry without a translation must produce no string at all.
        fuzz::Check(!string.text.empty(), "untranslated strings are left out");
        fuzz::Check(IsValidUtf8(string.text), "every string is UTF-8, escapes included");
        fuzz::Check(string.line >= 1 && string.line <= lines, "the line is inside the file");
    }
    return 0;
}
