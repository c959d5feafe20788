#pragma once
// The string values of a JSON file (translation tables, limits files), each with its path.

#include <string>
#include <string_view>
#include <vector>

#include "text/keyed_string.h"

namespace tavelin {

// Adds every string value to strings, keyed by its path: members joined with "." and array elements
// as "[N]" ("menu.items[2].title"; a string at the top has the key ""). Numbers, true, false and null
// are passed over. False, with "line N: reason" in error, when the text is not JSON in UTF-8.
bool ReadJsonStrings(std::string_view bytes, std::vector<KeyedString> &strings, std::string &error);

} // namespace tavelin
