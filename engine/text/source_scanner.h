#pragma once
// Reading a source file's text for its characters: every character, or only those inside the string and
// character literals of C/C++ or assembler code (comments, preprocessor lines and code skipped, escapes
// decoded, lines joined by a backslash joined as the compiler joins them).

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "text/character_set.h"

namespace tavelin {

enum class SourceLanguage {
    Text,      // every character
    C,         // "..." and '...' literals; // and /* */ comments
    Assembler, // "..." and '...' literals; ; and "@ " comments besides C's (the .S files go through cpp)
};

// The file name suffixes read as each language by --strings-only, lower case; any other file is read whole.
std::span<const std::string_view> CSourceSuffixes();
std::span<const std::string_view> AssemblerSourceSuffixes();
// What --strings-only reads a file as, by its suffix (case ignored).
SourceLanguage LanguageOfFile(const std::filesystem::path &path);

// Adds the characters of a UTF-8 source text named file (for messages) to set. False, with the reason
// (file:line) in error, when the text is not UTF-8; the characters before that point stay added. Escapes
// that name no character (a lone surrogate, a value past U+10FFFF) are skipped with a warning in set.
bool ScanSource(CharacterSet &set, std::string_view text, std::string_view file, SourceLanguage language,
                std::string &error);

} // namespace tavelin
