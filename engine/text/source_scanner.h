#pragma once
// Reading a source file's text for its characters: every character, or only those inside the string and
// character literals of C/C++ or assembler code (comments, preprocessor lines and code skipped, escapes
// decoded, lines joined by a backslash joined as the compiler joins them).

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/character_set.h"
#include "text/keyed_string.h"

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

// The string literals of a UTF-8 C/C++ source text as the program holds them: the literals the
// strings-only scan reads, escapes decoded ("\n" a new line), adjacent literals joined into one, each
// keyed "file:line" by the line where it starts. False, with the reason in error, as ScanSource.
bool ScanSourceStrings(std::string_view text, std::string_view file, std::vector<KeyedString> &strings,
                       std::string &error);

} // namespace tavelin
