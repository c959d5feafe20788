// u8g2 fonts read back the way u8g2's decoder (csrc/u8g2_font.c) reads them: the glyph found through the
// 'A'/'a' offsets or the Unicode jump table, its ink box placed from the baseline, its runs drawn. Every
// glyph must come back as it went in. (tests/interop/u8g2 draws with u8g2 itself when it is there.)
#include <gtest/gtest.h>

#include "font_fixture.h"
#include "formats/line_metrics.h"
#include "formats/u8g2_font.h"

namespace tavelin {
namespace {

class U8g2Reader {
public:
    explicit U8g2Reader(const std::vector<std::uint8_t> &font) : font_(font), end_(font.data() + font.size()) {}

    // The glyph data after the encoding and size bytes, or nullptr, as u8g2_font_get_glyph_data finds it.
    const std::uint8_t *Find(char32_t ch) const {
        const std::uint8_t *f = font_.data() + 23;
        if (ch <= 0xFF) {
            f += ch >= U'a' ? Word(19) : ch >= U'A' ? Word(17) : 0;
            for (; f + 1 < end_ && f[1] != 0; f += f[1]) {
                if (f[0] == ch)
                    return f + 2;
            }
            return nullptr;
        }
        f += Word(21);
        const std::uint8_t *jump = f;
        unsigned last;
        do {
            if (jump + 4 > end_)
                return nullptr; // a broken table: no end entry
            f += jump[0] << 8 | jump[1];
            last = unsigned(jump[2] << 8 | jump[3]);
            jump += 4;
        } while (last < ch);
        for (unsigned e; f + 2 < end_ && (e = unsigned(f[0] << 8 | f[1])) != 0; f += f[2]) {
            if (e == ch)
                return f + 3;
        }
        return nullptr;
    }

    // Draws the glyph with its pen at column 0 and the baseline under row ascent - 1; gives the advance.
    int Draw(const std::uint8_t *data, int ascent, Glyph &canvas) const {
        bit_ = 0;
        data_ = data;
        const unsigned w = Bits(font_[4]), h = Bits(font_[5]);
        const int x = Signed(font_[6]), y = Signed(font_[7]), advance = Signed(font_[8]);
        if (w == 0)
            return advance;
        const int top = ascent - int(h) - y;
        unsigned lx = 0, ly = 0;
        bool outside = false; // ink off the glyph's cell
        const auto run = [&](unsigned length, bool ink) {
            for (; length > 0; --length) {
                const int r = top + int(ly), c = x + int(lx);
                if (ink && r >= 0 && r < canvas.height && c >= 0 && c < canvas.width)
                    canvas.setPixel(r, c, true);
                else if (ink)
                    outside = true;
                if (++lx == w)
                    lx = 0, ++ly;
            }
        };
        for (;;) {
            const unsigned zeros = Bits(font_[2]), ones = Bits(font_[3]);
            do {
                run(zeros, false);
                run(ones, true);
            } while (Bits(1) != 0 && data_ < end_);
            if (ly >= h)
                return outside ? -1 : advance;
            if (data_ >= end_)
                return -1; // ran off the font
        }
    }

private:
    unsigned Word(std::size_t at) const { return unsigned(font_[at] << 8 | font_[at + 1]); }
    unsigned Bits(unsigned count) const {
        unsigned value = 0;
        for (unsigned i = 0; i < count && data_ < end_; ++i) {
            value |= unsigned(*data_ >> bit_ & 1) << i;
            if (++bit_ == 8)
                bit_ = 0, ++data_;
        }
        return value;
    }
    int Signed(unsigned count) const { return int(Bits(count)) - (1 << (count - 1)); }

    const std::vector<std::uint8_t> &font_;
    const std::uint8_t *end_;
    mutable const std::uint8_t *data_ = nullptr;
    mutable unsigned bit_ = 0;
};

GlyphTable TableOf(int cell, int asciiWidth, int asciiHeight, int hanzi) {
    GlyphTable table;
    table.name = "test_font";
    table.width = table.height = cell;
    table.asciiWidth = asciiWidth;
    table.asciiHeight = asciiHeight;
    unsigned seed = 1;
    for (const char32_t ch : {U' ', U'(', U'1', U'A', U'Z', U'a', U'g', U'~'}) {
        const Glyph glyph =
            ch == U' ' ? Glyph(asciiWidth, asciiHeight) : testing::RandomGlyph(asciiWidth, asciiHeight, ++seed, 3);
        table.ascii.push_back({ch, ch, glyph, {}, {}});
    }
    // A full-width glyph below 256, then hanzi of sparse, dense, solid and one-pixel ink: long runs of both kinds.
    table.glyphs.push_back({U'\u00B7', 0xB7, testing::RandomGlyph(cell, cell, ++seed, 9), {}, {}});
    for (int i = 0; i < hanzi; ++i) {
        Glyph glyph = testing::RandomGlyph(cell, cell, ++seed, std::array{2u, 5u, 40u}[std::size_t(i % 3)]);
        if (i == 7)
            glyph = testing::RandomGlyph(cell, cell, ++seed, 1);
        if (i == 8) {
            glyph = Glyph(cell, cell);
            glyph.setPixel(cell - 1, 0, true);
        }
        table.glyphs.push_back({char32_t(0x4E00 + 3 * i), 0, glyph, {}, {}});
    }
    return table;
}

TEST(U8g2Font, EveryGlyphReadsBackAsU8g2DecodesIt) {
    struct Case {
        int cell, asciiWidth, asciiHeight, hanzi;
    };
    // Up to three blocks of the jump table; 12, 16 and 24 pixel cells; ASCII of the cell's height or shorter.
    const Case cases[] = {{16, 8, 16, 250}, {12, 6, 12, 40}, {24, 12, 24, 120}, {16, 8, 12, 0}, {16, 8, 16, 101}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.cell) + " cell, " + std::to_string(c.hanzi) + " hanzi");
        const GlyphTable table = TableOf(c.cell, c.asciiWidth, c.asciiHeight, c.hanzi);
        const U8g2Font font = MakeU8g2Font(table);
        ASSERT_TRUE(font.leftOut.empty());
        const U8g2Reader reader(font.bytes);
        const int ascent = TableLineMetrics(table).ascent;
        for (const auto *glyphs : {&table.ascii, &table.glyphs}) {
            for (const TableGlyph &glyph : *glyphs) {
                SCOPED_TRACE(unsigned(glyph.ch));
                const std::uint8_t *data = reader.Find(glyph.ch);
                ASSERT_NE(data, nullptr);
                Glyph drawn(glyph.glyph.width, glyph.glyph.height);
                EXPECT_EQ(reader.Draw(data, ascent, drawn), glyph.glyph.width);
                EXPECT_EQ(drawn, glyph.glyph);
            }
        }
        for (const char32_t absent : {U'b', U'B', U'!', char32_t(0x4E01), char32_t(0x9FA5)})
            EXPECT_EQ(reader.Find(absent), nullptr) << unsigned(absent);
    }
}

// What u8g2 cannot hold is named, and the font is not to be written: a character past U+FFFF, and a glyph
// whose runs take over 255 bytes.
TEST(U8g2Font, TheGlyphsU8g2CannotHoldAreNamed) {
    GlyphTable table = TableOf(16, 8, 16, 3);
    EXPECT_EQ(U8g2FontLimit(MakeU8g2Font(table)), "");
    table.glyphs.push_back({U'\U0001F600', 0, testing::RandomGlyph(16, 16, 5, 3), {}, {}});
    table.glyphs.insert(table.glyphs.begin() + 1, {U'\u4E01', 0, testing::RandomGlyph(64, 64, 6, 2), {}, {}});
    const std::string limit = U8g2FontLimit(MakeU8g2Font(table));
    EXPECT_NE(limit.find("cannot hold 2 of the glyphs: '\u4E01' U+4E01 '\U0001F600' U+1F600 ("), std::string::npos)
        << limit;
}

} // namespace
} // namespace tavelin
