#pragma once
// The 7445 characters of GB2312 in the grid of a font file: 682 symbols in zones 1-9 and 6763 hanzi
// in zones 16-87.

#include <cstdint>
#include <span>
#include <vector>

namespace tavelin::fontbuilder {

inline constexpr int kGb2312CharacterCount = 7445;
inline constexpr std::uint16_t kIdeographicSpaceCode = 0xA1A1; // the one blank character
inline constexpr std::uint16_t kFirstHanziCode = 0xB0A1;

struct ChartEntry {
    std::uint16_t code;
    int recordIndex;                  // position in the font file, in records
    std::vector<char32_t> characters; // best first; see Gb2312Characters
};

// Every GB2312 character in code order, worked out once.
std::span<const ChartEntry> Gb2312Chart();

inline bool IsHanziCode(std::uint16_t code) {
    return code >= kFirstHanziCode;
}

// Box-drawing characters are drawn to the edges of their cell so that lines meet across cells.
inline bool IsBoxDrawing(char32_t ch) {
    return ch >= 0x2500 && ch <= 0x257F;
}

} // namespace tavelin::fontbuilder
