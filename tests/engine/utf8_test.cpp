/*
 * Decodes UTF-8 strings into code points and compares them with expected lists: well-formed
 * characters give one code point each, and in the damaged inputs here each byte gives one
 * replacement character.
 */
#include <gtest/gtest.h>

#include "text/utf8.h"

namespace tavelin {
namespace {

TEST(Utf8, WholeCharactersOneEach) {
    EXPECT_EQ(CodePoints("a啊😀"), (std::vector<char32_t>{U'a', U'啊', U'😀'}));
    for (char32_t ch : {U'a', U'é', U'啊', U'😀'})
        EXPECT_EQ(CodePoints(Utf8(ch)), std::vector<char32_t>{ch});
}

TEST(Utf8, MalformedBytesBecomeReplacements) {
    const char32_t r = kReplacementCharacter;
    EXPECT_EQ(CodePoints("\xFF"), std::vector<char32_t>{r});
    EXPECT_EQ(CodePoints("\xE4\xB8"), (std::vector<char32_t>{r, r}));        // cut short
    EXPECT_EQ(CodePoints("\xC0\xAF"), (std::vector<char32_t>{r, r}));        // overlong
    EXPECT_EQ(CodePoints("\xED\xA0\x80"), (std::vector<char32_t>{r, r, r})); // a surrogate
    // Two literals, because a hex escape takes every hex digit after it: \xB8a in one literal
    // would be a single escape too large for a char.
    EXPECT_EQ(CodePoints("\xE4\xB8"
                         "a"),
              (std::vector<char32_t>{r, r, U'a'})); // resumes after the damage
}

TEST(Utf8, CodePointNamesHaveFourHexDigitsAtLeast) {
    EXPECT_EQ(CodePointName(U'A'), "U+0041");
    EXPECT_EQ(CodePointName(U'中'), "U+4E2D");
    EXPECT_EQ(CodePointName(U'\U0001F600'), "U+1F600");
    EXPECT_EQ(CodePointName(char32_t(0x10FFFF)), "U+10FFFF");
}

} // namespace
} // namespace tavelin
