#pragma once
// A string of a firmware's texts with where it comes from, for checking it against its display.

#include <string>

namespace tavelin {

struct KeyedString {
    std::string key;  // a msgid, a JSON path, or file:line for a C string
    std::string text; // UTF-8, escapes decoded
    int line = 0;     // 1-based line where the string starts
};

} // namespace tavelin
