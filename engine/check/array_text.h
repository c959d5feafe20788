#pragma once
// Reading glyph arrays back from text as people paste it: C arrays (0x3F, 0X3f, 63; braces, comments
// and names or not), assembler data lines (DB 3Fh, 0A5h, $3F) and bare hex byte runs ("3F 12 A5").
//
// How a text is read:
// - Comments (// and /* */, and ; in assembler, unless the ; closes a C "}"), string literals,
//   preprocessor lines and array dimensions in [ ] hold no bytes.
// - A text with any marked number (0x3F, 3Fh, $3F, 0b00111111) reads unmarked numbers as decimal; a text
//   without one and without names is a bare hex run when a number holds a letter A-F, or when every
//   number is two digits and no comma separates them. Otherwise unmarked numbers are decimal.
// - Glyphs are separated by blank lines, braces, names (labels, declarations) and lines that hold only
//   a comment; the data words DB, DEFB, .byte, ... separate nothing.
// - Given the bytes of one glyph, each piece is cut into glyphs of that many bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavelin {

// 1-based line and column (in characters) of a text.
struct TextPosition {
    int line = 1;
    int column = 1;
    friend bool operator==(const TextPosition &, const TextPosition &) = default;
};

struct ArrayGlyph {
    std::vector<std::uint8_t> bytes;
    TextPosition at;   // where its first byte is written
    std::string label; // the comment or name just before it ("中[16*16]横排", "zhong"), may be empty
};

struct ArrayTextError {
    TextPosition at;
    std::string message; // without the position
    // "line 3, column 7: 0x1A5 is above 255".
    std::string text() const;
};

struct ArrayText {
    std::vector<ArrayGlyph> glyphs;
    std::optional<ArrayTextError> error; // when set, glyphs is empty
};

// The glyphs of a pasted text. glyphByteCount 0 keeps each piece whole; otherwise each piece must be a
// whole number of glyphs of that many bytes and is cut into them.
ArrayText ReadArrayText(std::string_view text, std::size_t glyphByteCount = 0);

} // namespace tavelin
