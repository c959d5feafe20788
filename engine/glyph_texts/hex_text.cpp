/*
 * Converts between bytes, hex text and bit text. DecToHex and Add0X build their strings digit by
 * digit, while the functions returning views read the same forms from tables made at compile time,
 * so those views stay valid for the whole run. Both ways must agree on the extra "0" for bytes
 * from 0xA0 up.
 */
#include "glyph_texts/hex_text.h"

namespace tavelin {
namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";

int DigitValue(char ch) {
    const auto at = kDigits.find(ch);
    return at == std::string_view::npos ? -1 : int(at);
}

// Value of four "0"/"1" characters, or -1.
int NibbleValue(std::string_view bits) {
    if (bits.size() != 4)
        return -1;
    int value = 0;
    for (char bit : bits) {
        if (bit != '0' && bit != '1')
            return -1;
        value = value * 2 + (bit - '0');
    }
    return value;
}

// Four characters per byte: the assembler field (right-aligned DecToHex) and the C literal.
struct ByteTables {
    // Exactly four characters with no terminating null, so readers must give the length
    // themselves.
    char field[256][4];
    char literal[256][4];
};

constexpr ByteTables MakeTables() {
    ByteTables tables{};
    for (int b = 0; b < 256; ++b) {
        const char high = kDigits[b >> 4], low = kDigits[b & 15];
        // From 0xA0 up the first digit is a letter, and an assembler would take A5h for a name,
        // hence the "0": 0xA5 gives " 0A5", 0x3C gives "  3C".
        const bool letter = b >= 0xA0;
        tables.field[b][0] = ' ';
        tables.field[b][1] = letter ? '0' : ' ';
        tables.field[b][2] = high;
        tables.field[b][3] = low;
        tables.literal[b][0] = '0';
        tables.literal[b][1] = 'x';
        tables.literal[b][2] = high;
        tables.literal[b][3] = low;
    }
    return tables;
}

constexpr ByteTables kTables = MakeTables();

} // namespace

std::string DecToHex(std::uint8_t c1) {
    std::string result;
    int a = c1;
    while (a > 15) {
        result.insert(result.begin(), kDigits[a % 16]);
        a /= 16;
    }
    if (a >= 10)
        result.insert(0, std::string{'0', kDigits[a]});
    else
        result.insert(result.begin(), kDigits[a]);
    // Only 0 to 9 are still one character here: 5 becomes "05", while 10 already got its "0"
    // above.
    if (result.size() == 1)
        result.insert(result.begin(), '0');
    return result;
}

std::string HexToBin(std::string_view H1) {
    std::string result;
    for (char ch : H1.substr(0, 2)) {
        const int value = DigitValue(ch);
        if (value < 0)
            continue;
        for (int bit = 3; bit >= 0; --bit)
            result += (value >> bit & 1) ? '1' : '0';
    }
    return result;
}

std::string BinToHex(std::string_view B1) {
    std::string result;
    if (const int high = NibbleValue(B1.substr(0, 4)); high >= 10)
        result += std::string{'0', kDigits[high]};
    else if (high >= 0)
        result += kDigits[high];
    // The size test keeps substr from throwing when B1 has fewer than four characters.
    if (const int low = NibbleValue(B1.size() > 4 ? B1.substr(4, 4) : std::string_view{}); low >= 0)
        result += kDigits[low];
    return result;
}

std::string Add0X(std::string_view H1) {
    return "0x" + std::string(H1.size() == 3 ? H1.substr(1) : H1);
}

std::string_view AsmHexOf(std::uint8_t byte) {
    const std::string_view field(kTables.field[byte], 4);
    return field.substr(byte >= 0xA0 ? 1 : 2);
}

std::string_view AsmFieldOf(std::uint8_t byte) {
    return {kTables.field[byte], 4};
}

std::string_view CLiteralOf(std::uint8_t byte) {
    return {kTables.literal[byte], 4};
}

} // namespace tavelin
