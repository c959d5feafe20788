// JSON files as check reads them (translation tables and limits files): every string with its path.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "display/box_limits.h"
#include "fuzz_support.h"
#include "text/json_strings.h"
#include "text/utf8.h"

using namespace tavelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::vector<KeyedString> strings;
    std::string error;
    const bool ok = ReadJsonStrings(input, strings, error);
    // Compared before ReadBoxLimits gets the same error variable, which may then hold that call's
    // reason instead.
    fuzz::Check(ok == error.empty(), "a reason exactly when the text is refused");
    // One more than the newlines, so text without a final newline still counts its last line:
    // "a\nb" has two.
    const int lines = int(std::count(input.begin(), input.end(), '\n')) + 1;
    // Runs for refused input too, so strings gathered before the error must also be sound.
    for (const KeyedString &string : strings) {
        fuzz::Check(IsValidUtf8(string.text), "every string is UTF-8, \\u escapes included");
        fuzz::Check(string.line >= 1 && string.line <= lines, "the line is inside the text");
        // Each "[" is one byte of input but adds three to the path, hence the factor: two bytes
        // "[[" allow six.
        fuzz::Check(string.key.size() <= 3 * input.size(),
                    "a path no longer than the nesting makes it (\"[0]\" for each \"[\")");
    }
    std::vector<BoxLimit> limits;
    if (ReadBoxLimits(input, limits, error)) {
        fuzz::Check(ok && limits.size() == strings.size(), "limits are the text's strings, each a box");
        for (const BoxLimit &limit : limits) {
            fuzz::Check(limit.box.width > 0 && limit.box.height > 0, "a box has pixels");
            // Patterns with ? or * are exempt, because only a plain key has to match its own text.
            fuzz::Check(KeyMatches(limit.pattern, limit.pattern) || limit.pattern.find('?') != std::string::npos ||
                            limit.pattern.find('*') != std::string::npos,
                        "a plain key matches itself");
            fuzz::Check(BoxFor(limits, limit.pattern).has_value(), "every key of the file has a box");
        }
    }
    return 0;
}
