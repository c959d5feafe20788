#pragma once
// Reading a source file's text for its characters: every character, or only those inside C/C++ string
// and character literals (comments, preprocessor lines and code skipped, escapes decoded).

#include <string>
#include <string_view>

#include "text/character_set.h"

namespace tavelin {

// Adds the characters of a UTF-8 source text named file (for messages) to set. False, with the reason
// (file:line) in error, when the text is not UTF-8; the characters before that point stay added.
bool ScanSource(CharacterSet &set, std::string_view text, std::string_view file, bool stringsOnly, std::string &error);

} // namespace tavelin
