// The glyph lookup on a fuzzed font file and text. Input: font index, scheme, file size (3 bytes),
// text length, the UTF-8 text, then a pattern that fills the font file. Both lookup paths must give
// the same results and bytes, and the picture of a found glyph must show exactly its row's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "glyph_texts/glyph_row.h"
#include "glyph_texts/text_picture.h"
#include "text/utf8.h"

using namespace tavelin;

namespace {

// The bytes a picture shows, read back from its cells: set pixels are the display character.
std::vector<std::uint8_t> BytesShown(const std::string &picture, int bytesPerRow) {
    std::vector<std::uint8_t> bytes;
    const std::string set = PictureSettings{}.displayChar;
    for (const std::string &line : CrLfLines(picture)) {
        fuzz::Check(line.size() == std::size_t(bytesPerRow) * 8 * set.size(), "picture line length");
        for (int j = 0; j < bytesPerRow; ++j) {
            std::uint8_t byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (line.compare(std::size_t(j * 8 + bit) * set.size(), set.size(), set) == 0)
                    byte |= std::uint8_t(0x80 >> bit);
            }
            bytes.push_back(byte);
        }
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 6)
        return 0;
    const int fontIndex = data[0] % int(kFontCatalogue.size());
    const Scheme scheme{std::int16_t(data[1] % 5), std::int16_t(data[1] / 5 % 5)};
    const std::size_t fileSize = (std::size_t(data[2]) << 16 | std::size_t(data[3]) << 8 | data[4]) %
                                 (std::size_t(kAddressableRecords) * 72 + 100);
    const std::size_t textSize = std::min<std::size_t>(data[5], size - 6);
    const std::string_view text(reinterpret_cast<const char *>(data + 6), textSize);
    const std::string_view pattern(reinterpret_cast<const char *>(data + 6 + textSize), size - 6 - textSize);

    const FontSelection font = SelectFont(fontIndex, fuzz::ScratchFolder());
    std::string file(fileSize, '\0');
    for (std::size_t i = 0; !pattern.empty() && i < file.size(); ++i)
        file[i] = pattern[i % pattern.size()];
    fuzz::WriteBytes(font.fontPath, file);

    const FontImage image(font);
    for (const char32_t ch : CodePoints(text)) {
        GlyphBytes fromFile, fromImage;
        const LookupResult result = GetDz(font, ch, fromFile);
        fuzz::Check(image.GetDz(ch, fromImage) == result, "both lookups give one result");
        fuzz::Check(fromFile == fromImage, "both lookups give the same bytes");
        fuzz::Check(fromFile.size() == std::size_t(font.glyphByteCount), "glyph size");

        GlyphRow row, rowFromImage;
        fuzz::Check(FindGlyph(font, scheme, ch, row) == result, "Find gives the lookup's result");
        FindGlyph(image, scheme, ch, rowFromImage);
        if (result != LookupResult::GlyphFound)
            continue;
        fuzz::Check(row == rowFromImage, "both lookups give the same row");
        const ArrangementBytes arrangements = BuildArrangements(fromFile, font, scheme);
        const auto &rowBytes = arrangements[PositionOf(Arrangement::Row)];
        fuzz::Check(row.asmText(Arrangement::Row) == AsmDataText(rowBytes), "the row's text is its bytes");
        const std::string picture = TextPictureOfRow(row, {});
        fuzz::Check(BytesShown(picture, font.cellSize / 8) == rowBytes, "the picture shows the row's bytes");
    }
    return 0;
}
