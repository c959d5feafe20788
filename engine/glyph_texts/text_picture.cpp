/*
 * Draws a glyph as text by reading its pixels back from the assembler data text, and holds helpers
 * for CR LF lines and a ruler text. TextPicture first collects the bits of each byte, then walks
 * them row by row.
 */
#include "glyph_texts/text_picture.h"

#include <vector>

#include "glyph_texts/hex_text.h"

namespace tavelin {

std::string TextPicture(std::string_view trs, int tHang, int tOneWord, const PictureSettings &settings) {
    // Tested left to right, so tHang is at least 1 before it divides. 32 bytes in 16 rows pass
    // with 2 bytes a row; 33 bytes give an empty picture.
    if (tHang < 1 || tHang > kMaxPictureRows || tOneWord < 0 || tOneWord % tHang != 0 ||
        tOneWord / tHang > kMaxPictureRowBytes)
        return {};
    // Each byte's two hex digits stand just before its "h"; the "h" and the separator after it are skipped.
    std::vector<std::string> bits(std::size_t(tOneWord > 0 ? tOneWord : 0));
    std::string_view rest = trs;
    for (auto &byteBits : bits) {
        const auto h = rest.find('h');
        if (h == std::string_view::npos)
            break;
        byteBits = HexToBin(rest.substr(h >= 2 ? h - 2 : 0, h >= 2 ? 2 : h));
        // After the last "h" of a line this drops the CR and leaves the LF, which the search for
        // the next "h" passes over.
        rest.remove_prefix(std::min(rest.size(), h + 2));
    }

    const std::string clear = settings.backgroundOn ? settings.backgroundChar : std::string("  ");
    const int bytesPerRow = tHang > 0 ? tOneWord / tHang : 0;
    std::string picture;
    picture.reserve(std::size_t(tHang > 0 ? tHang : 0) * (bytesPerRow * 8 * 3 + 2));
    for (int r = 0; r < tHang; ++r) {
        for (int j = 0; j < bytesPerRow; ++j) {
            const std::size_t index = std::size_t(bytesPerRow * r + j);
            const std::string_view byteBits = index < bits.size() ? std::string_view(bits[index]) : std::string_view{};
            for (std::size_t bit = 0; bit < 8; ++bit) {
                // Only a "0" bit is drawn clear, so bytes the text did not supply come out as
                // displayChar.
                const bool clearPixel = bit < byteBits.size() && byteBits[bit] == '0';
                picture += clearPixel ? clear : settings.displayChar;
            }
        }
        picture += "\r\n";
    }
    return picture;
}

std::string TextPictureOfRow(const GlyphRow &row, const PictureSettings &settings) {
    const TagNumbers numbers = ParseGlyphTag(row.tag);
    // Only the Row text fits, because TextPicture takes the bytes left to right and top to bottom.
    return TextPicture(row.asmText(Arrangement::Row), numbers.cellSize, numbers.glyphByteCount, settings);
}

std::vector<std::string> CrLfLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string_view::npos; start = end + 2)
        lines.emplace_back(text.substr(start, end - start));
    // A text ending in CR LF thus gets no empty last line, while an empty line in the middle is
    // kept.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string StartupRuler() {
    std::string ruler;
    for (int n = 1; n <= 48; ++n) {
        ruler += char('0' + n % 10);
        ruler += ' ';
    }
    // With □ and ■ two columns wide, this line spans 2 + 2 + 90 + 2 = 96 columns, as do the 48
    // numbers above it.
    ruler += "\r\n2 □";
    ruler.append(90, ' ');
    ruler += "■\r\n";
    for (int line = 3; line <= 48; ++line) {
        ruler += char('0' + line % 10);
        ruler += "\r\n";
    }
    return ruler;
}

} // namespace tavelin
