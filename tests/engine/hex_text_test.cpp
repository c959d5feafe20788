/*
 * Checks the conversions between bytes, assembler hex, binary digits and C literals, first by
 * hand-picked cases and then by a round trip over all 256 bytes that also holds the per-byte
 * lookups to the same results.
 */
#include <gtest/gtest.h>

#include "glyph_texts/hex_text.h"

namespace tavelin {
namespace {

// A value whose first digit is a letter gets a leading zero, because an assembler would read A0 as
// a name: 159 stays 9F, 160 becomes 0A0.
TEST(HexText, DecToHexGivesTheAssemblerForms) {
    const std::pair<int, const char *> cases[] = {{0, "00"},   {9, "09"},    {10, "0A"},   {15, "0F"},  {16, "10"},
                                                  {159, "9F"}, {160, "0A0"}, {165, "0A5"}, {255, "0FF"}};
    for (const auto &[byte, text] : cases)
        EXPECT_EQ(DecToHex(std::uint8_t(byte)), text) << byte;
}

TEST(HexText, HexToBinReadsTwoUppercaseDigits) {
    EXPECT_EQ(HexToBin("A5"), "10100101");
    EXPECT_EQ(HexToBin("0C"), "00001100");
    EXPECT_EQ(HexToBin("a5"), "0101"); // lowercase is no digit and contributes nothing
    EXPECT_EQ(HexToBin("FF0"), "11111111"); // only the first two characters count
}

TEST(HexText, BinToHexGivesTheAssemblerForms) {
    EXPECT_EQ(BinToHex("10100101"), "0A5");
    EXPECT_EQ(BinToHex("00001010"), "0A");
    EXPECT_EQ(BinToHex("01011111"), "5F");
    EXPECT_EQ(BinToHex("0101x111"), "5"); // a malformed group contributes nothing
}

TEST(HexText, Add0XKeepsTwoDigits) {
    EXPECT_EQ(Add0X("0A5"), "0xA5");
    EXPECT_EQ(Add0X("0A"), "0x0A");
    EXPECT_EQ(Add0X("1F"), "0x1F");
}

TEST(HexText, EveryByteRoundTripsAndTheTablesAgree) {
    static const char *digits = "0123456789ABCDEF";
    for (int b = 0; b < 256; ++b) {
        const std::string hex = DecToHex(std::uint8_t(b));
        // HexToBin reads the first two characters, so the leading zero must go: 0A5 would be read
        // as 0A.
        const std::string lastTwo = hex.substr(hex.size() - 2);
        EXPECT_EQ(BinToHex(HexToBin(lastTwo)), hex) << b;
        EXPECT_EQ(Add0X(hex), std::string("0x") + digits[b >> 4] + digits[b & 15]) << b;
        EXPECT_EQ(AsmHexOf(std::uint8_t(b)), hex);
        EXPECT_EQ(CLiteralOf(std::uint8_t(b)), Add0X(hex));
        // The field is right-aligned to four characters: two spaces before 5F, one before 0A5.
        EXPECT_EQ(AsmFieldOf(std::uint8_t(b)), std::string(4 - hex.size(), ' ') + hex);
    }
}

} // namespace
} // namespace tavelin
