#pragma once
// Reading a source file's text for its characters: every character, or only those inside C/C++ string
// and character literals (comments, preprocessor lines and code skipped, escapes decoded).

#include <string>
#include <string_view>
#include <vector>

#include "text/character_set.h"
#include "text/keyed_string.h"

namespace tavelin {

// Adds the characters of a UTF-8 source text named file (for messages) to set. False, with the reason
// (file:line) in error, when the text is not UTF-8; the characters before that point stay added.
bool ScanSource(CharacterSet &set, std::string_view text, std::string_view file, bool stringsOnly, std::string &error);

// The string literals of a UTF-8 C/C++ source text as the program holds them: the literals the
// strings-only scan reads, escapes decoded ("\n" a new line), adjacent literals joined into one, each
// keyed "file:line" by the line where it starts. False, with the reason in error, as ScanSource.
bool ScanSourceStrings(std::string_view text, std::string_view file, std::vector<KeyedString> &strings,
                       std::string &error);

} // namespace tavelin
