#include "formats/lvgl_binary_font.h"

#include <algorithm>

#include "formats/bit_widths.h"

namespace tavelin {

namespace {

// Every field of the format is little-endian.
void Put16(std::string &out, int value) {
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}
void Put32(std::string &out, std::uint32_t value) {
    Put16(out, int(value & 0xFFFF));
    Put16(out, int(value >> 16));
}
void Set32(std::string &out, std::size_t at, std::uint32_t value) {
    for (int k = 0; k < 4; ++k)
        out[at + std::size_t(k)] = char((value >> (8 * k)) & 0xFF);
}
void PadTo4(std::string &out, std::size_t start) {
    while ((out.size() - start) % 4 != 0)
        out += '\0';
}

// A table: its length (filled in by End), its 4-letter tag, then its content.
std::size_t BeginTable(std::string &out, const char (&tag)[5]) {
    const std::size_t start = out.size();
    Put32(out, 0);
    out.append(tag, 4);
    return start;
}
void EndTable(std::string &out, std::size_t start) {
    PadTo4(out, start);
    Set32(out, start, std::uint32_t(out.size() - start));
}

// The glyph fields' widths in bits: as few as the font's values need, the advance widened so that all
// five fill whole bytes and each bitmap starts on a byte (the loaders' fast path, which reads the bitmap
// in one go rather than a bit at a time).
struct FieldBits {
    int advance = 1, offset = 1, size = 1;
    int total() const { return advance + 2 * offset + 2 * size; }
};

FieldBits FieldBitsOf(const LvglFont &font) {
    int highAdvance = 0, lowOffset = 0, highOffset = 0, highSize = 0;
    for (const LvglGlyph &glyph : font.glyphs) {
        highAdvance = std::max(highAdvance, glyph.advance);
        lowOffset = std::min({lowOffset, glyph.offsetX, glyph.offsetY});
        highOffset = std::max({highOffset, glyph.offsetX, glyph.offsetY});
        highSize = std::max({highSize, glyph.box.width, glyph.box.height});
    }
    FieldBits bits{UnsignedBits(highAdvance), SignedBits(lowOffset, highOffset), UnsignedBits(highSize)};
    bits.advance += (8 - bits.total() % 8) % 8;
    return bits;
}

// Fields of any width, most significant bit first, as the loaders read them; whole bytes in the end.
class FieldWriter {
public:
    explicit FieldWriter(std::string &out) : out_(out) {}
    void Put(int bits, int value) {
        for (int bit = bits - 1; bit >= 0; --bit) {
            byte_ = std::uint8_t(byte_ << 1 | ((value >> bit) & 1));
            if (++filled_ == 8) {
                out_ += char(byte_);
                filled_ = 0;
            }
        }
    }

private:
    std::string &out_;
    std::uint8_t byte_ = 0;
    int filled_ = 0;
};

} // namespace

void AppendLvglBinaryFont(const LvglFont &font, int fontSize, std::string &out) {
    const FieldBits bits = FieldBitsOf(font);
    const std::size_t head = BeginTable(out, "head");
    Put32(out, 1); // version
    Put16(out, 3); // tables after the head: cmap, loca, glyf (no kern)
    Put16(out, fontSize);
    Put16(out, font.lineHeight - font.baseLine); // ascent: the loaders take line height = ascent - descent
    Put16(out, -font.baseLine);                  // descent: and base line = -descent
    Put16(out, font.lineHeight - font.baseLine); // typographic ascent and descent, the same
    Put16(out, -font.baseLine);
    Put16(out, 0);                                     // line gap
    Put16(out, -font.baseLine);                        // min y
    Put16(out, font.lineHeight - font.baseLine);       // max y
    Put16(out, 0);                                     // default advance (every glyph has its own)
    Put16(out, 0);                                     // kerning scale
    out += char(1);                                    // loca offsets of 32 bits
    out += char(font.glyphs.size() + 1 > 256 ? 1 : 0); // glyph ids of 1 or 2 bytes
    out += char(0);                                    // advances in whole pixels
    out += char(1);                                    // bits per pixel
    out += char(bits.offset);
    out += char(bits.size);
    out += char(bits.advance);
    out += char(0); // raw bits
    out += char(0); // no subpixels
    out += char(0);
    Put16(out, font.underlinePosition);
    Put16(out, font.underlineThickness);
    EndTable(out, head);

    // A gapless range is written as a list too: LVGL 8 takes the code point one past a range's end as inside
    // it, and one file serves both versions, so only a list keeps that code point from showing a wrong glyph.
    std::vector<LvglCmap> cmaps = font.cmaps;
    for (LvglCmap &entry : cmaps) {
        if (entry.type != LvglCmapType::Format0Tiny)
            continue;
        entry.type = LvglCmapType::SparseTiny;
        for (std::uint32_t offset = 0; offset < entry.rangeLength; ++offset)
            entry.codeOffsets.push_back(std::uint16_t(offset));
    }
    const std::size_t cmap = BeginTable(out, "cmap");
    Put32(out, std::uint32_t(cmaps.size()));
    std::vector<std::size_t> dataOffsetAt;
    for (const LvglCmap &entry : cmaps) {
        dataOffsetAt.push_back(out.size());
        Put32(out, 0); // data offset, from the table's start; 0 for none
        Put32(out, entry.rangeStart);
        Put16(out, int(entry.rangeLength));
        Put16(out, int(entry.glyphIdStart));
        Put16(out, int(entry.codeOffsets.size()));
        out += char(entry.type);
        out += '\0';
    }
    for (std::size_t k = 0; k < cmaps.size(); ++k) {
        if (cmaps[k].codeOffsets.empty())
            continue;
        Set32(out, dataOffsetAt[k], std::uint32_t(out.size() - cmap));
        for (const std::uint16_t offset : cmaps[k].codeOffsets)
            Put16(out, offset);
        PadTo4(out, cmap);
    }
    EndTable(out, cmap);

    // loca holds each glyph's offset in glyf, counted from glyf's start; glyph 0 is an empty one.
    const std::size_t loca = BeginTable(out, "loca");
    Put32(out, std::uint32_t(font.glyphs.size() + 1));
    const std::size_t offsets = out.size();
    out.append(4 * (font.glyphs.size() + 1), '\0');
    EndTable(out, loca);

    const std::size_t glyf = BeginTable(out, "glyf");
    for (std::size_t id = 0; id <= font.glyphs.size(); ++id) {
        Set32(out, offsets + 4 * id, std::uint32_t(out.size() - glyf));
        if (id == 0) { // nothing, with no bitmap
            out.append(std::size_t(bits.total() / 8), '\0');
            continue;
        }
        const LvglGlyph &glyph = font.glyphs[id - 1];
        FieldWriter fields(out);
        fields.Put(bits.advance, glyph.advance);
        fields.Put(bits.offset, glyph.offsetX);
        fields.Put(bits.offset, glyph.offsetY);
        fields.Put(bits.size, glyph.box.width);
        fields.Put(bits.size, glyph.box.height);
        out.append(glyph.bitmap.begin(), glyph.bitmap.end());
    }
    EndTable(out, glyf);
}

} // namespace tavelin
