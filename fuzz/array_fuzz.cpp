// The array reader behind decode and the window's array check: any pasted text, whole or cut into
// glyphs of a fuzzed byte count, then decoded and identified.
#include <cstddef>
#include <cstdint>

#include "check/array_check.h"
#include "check/array_text.h"
#include "fuzz_support.h"

using namespace tavelin;

namespace {
// An empty folder: the identifier searches no font, which exercises every path but the matching.
const GlyphIdentifier &NoFonts() {
    static const GlyphIdentifier identifier(fuzz::ScratchFolder());
    return identifier;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2)
        return 0;
    // First byte: glyph byte count (0 keeps pieces whole); second: the layout; the rest is the text.
    const std::size_t glyphBytes = data[0] % 80;
    const Layout layout = AllLayouts()[data[1] % AllLayouts().size()];
    const std::string_view text(reinterpret_cast<const char *>(data + 2), size - 2);

    const ArrayText read = ReadArrayText(text, glyphBytes);
    fuzz::Check(!read.error || read.glyphs.empty(), "an error leaves no glyphs");
    std::size_t total = 0;
    for (const ArrayGlyph &glyph : read.glyphs) {
        fuzz::Check(!glyph.bytes.empty(), "no glyph is empty");
        fuzz::Check(glyphBytes == 0 || glyph.bytes.size() == glyphBytes, "cut glyphs have the count asked for");
        fuzz::Check(glyph.at.line >= 1 && glyph.at.column >= 1, "positions are 1-based");
        total += glyph.bytes.size();
    }
    fuzz::Check(total <= text.size(), "no more bytes than characters of text");
    if (read.error)
        fuzz::Check(read.error->at.line >= 1 && read.error->at.column >= 1, "an error has a position");

    // The same text whole: cutting only splits pieces, it never changes their bytes.
    if (glyphBytes != 0 && !read.error) {
        const ArrayText whole = ReadArrayText(text);
        std::size_t wholeTotal = 0;
        for (const ArrayGlyph &glyph : whole.glyphs)
            wholeTotal += glyph.bytes.size();
        fuzz::Check(!whole.error && wholeTotal == total, "cut and whole hold the same bytes");
    }

    const int side = glyphBytes == 0 ? 16 : int(glyphBytes % 25) + 1;
    const ArrayCheck decoded = DecodeArray(text, ArrayCell{side, side, layout});
    fuzz::Check(decoded.error.has_value() || decoded.glyphs >= 0, "decode reports its glyphs");
    const ArrayCheck identified = IdentifyArray(text, NoFonts());
    fuzz::Check(identified.unidentified <= identified.glyphs, "no more unidentified glyphs than glyphs");
    return 0;
}
