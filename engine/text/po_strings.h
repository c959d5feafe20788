#pragma once
// The translations of a gettext .po file, as the firmware shows them.

#include <string>
#include <string_view>
#include <vector>

#include "text/keyed_string.h"

namespace tavelin {

// Adds each non-empty msgstr, and each msgstr[N] of a plural entry, to strings. The key is the msgid,
// "CONTEXT|MSGID" with a msgctxt, followed by "[N]" for a plural form; the line is that of the msgstr.
// The header entry, obsolete (#~) entries and untranslated strings are left out. False, with
// "line N: reason" in error, when the text is not a well-formed .po file in UTF-8.
bool ReadPoStrings(std::string_view bytes, std::vector<KeyedString> &strings, std::string &error);

} // namespace tavelin
