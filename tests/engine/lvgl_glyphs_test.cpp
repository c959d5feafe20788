// How a glyph table becomes LVGL's glyph ids and cmaps: LVGL stops at the first cmap whose range holds a
// code point, so ranges must not overlap, each must fit its 16-bit length, and glyph ids must follow the
// cmaps' order. The pixels themselves are checked in the real LVGL (tests/interop/lvgl).
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/lvgl_binary_font.h"
#include "formats/lvgl_font.h"
#include "formats/lvgl_glyphs.h"

namespace tavelin {
namespace {

GlyphTable TableOf(std::initializer_list<char32_t> characters) {
    GlyphTable table;
    for (const char32_t ch : characters) {
        const bool ascii = ch < 0x80;
        TableGlyph glyph{ch, ch, Glyph(ascii ? 8 : 16, 16), {}, {}};
        glyph.glyph.setPixel(3, 2, true); // an ink box of one pixel at row 3, column 2
        (ascii ? table.ascii : table.glyphs).push_back(glyph);
    }
    return table;
}

// The code point LVGL would find at a glyph id through the cmaps, as its lookup walks them.
char32_t Lookup(const LvglFont &font, char32_t ch) {
    for (const LvglCmap &cmap : font.cmaps) {
        const std::uint32_t offset = ch - cmap.rangeStart;
        if (ch < cmap.rangeStart || offset >= cmap.rangeLength)
            continue;
        std::uint32_t id = cmap.glyphIdStart + offset;
        if (cmap.type == LvglCmapType::SparseTiny) {
            const auto found = std::ranges::find(cmap.codeOffsets, offset);
            if (found == cmap.codeOffsets.end())
                return 0;
            id = cmap.glyphIdStart + std::uint32_t(found - cmap.codeOffsets.begin());
        }
        return font.glyphs[id - 1].ch;
    }
    return 0;
}

TEST(LvglGlyphs, CmapsFindEveryCharacterAndNothingElse) {
    struct Case {
        const char *name;
        std::initializer_list<char32_t> characters;
        std::vector<LvglCmapType> types;
    };
    const Case cases[] = {
        {"an ASCII run and hanzi",
         {U'0', U'1', U'2', U'3', U'中', U'文'},
         {LvglCmapType::Format0Tiny, LvglCmapType::SparseTiny}},
        {"ASCII with gaps", {U'2', U'5', U'.', U'V'}, {LvglCmapType::SparseTiny}},
        {"hanzi beyond 65535 code points of the first",
         {U'一', U'\U00020000'},
         {LvglCmapType::Format0Tiny, LvglCmapType::Format0Tiny}},
        {"no characters", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LvglFont font = MakeLvglFont(TableOf(c.characters), LvglGlyphBox::Cell);
        std::vector<LvglCmapType> types;
        for (const LvglCmap &cmap : font.cmaps) {
            types.push_back(cmap.type);
            EXPECT_LE(cmap.rangeLength, 0xFFFFu);
        }
        EXPECT_EQ(types, c.types);
        for (const char32_t ch : c.characters)
            EXPECT_EQ(Lookup(font, ch), ch) << std::uint32_t(ch);
        for (const char32_t ch : {U'4', U'A', U'国', U'\U00010000'})
            EXPECT_EQ(Lookup(font, ch), 0u) << std::uint32_t(ch);
    }
}

TEST(LvglGlyphs, BoxesAreCellsOrInkAndSitTopAlignedOnTheLine) {
    const GlyphTable table = TableOf({U'A', U'中'});
    const LvglFont cells = MakeLvglFont(table, LvglGlyphBox::Cell);
    const LvglFont ink = MakeLvglFont(table, LvglGlyphBox::Ink);
    ASSERT_EQ(cells.glyphs.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const int width = k == 0 ? 8 : 16;
        EXPECT_EQ(cells.glyphs[k].advance, width);
        EXPECT_EQ(ink.glyphs[k].advance, width);
        EXPECT_EQ(cells.glyphs[k].box, (PixelBox{0, 0, width, 16}));
        EXPECT_EQ(cells.glyphs[k].bitmap.size(), std::size_t(width * 2));
        EXPECT_EQ(ink.glyphs[k].box, (PixelBox{2, 3, 1, 1}));
        EXPECT_EQ(ink.glyphs[k].bitmap, std::vector<std::uint8_t>{0x80});
        // LVGL puts a box's top at line height - base line - box height - ofs_y: the glyph's own row.
        for (const LvglFont *font : {&cells, &ink}) {
            const LvglGlyph &glyph = font->glyphs[k];
            EXPECT_EQ(font->lineHeight - font->baseLine - glyph.box.height - glyph.offsetY, glyph.box.y);
            EXPECT_EQ(glyph.offsetX, glyph.box.x);
        }
    }
}

// LVGL's glyph descriptors index bitmaps with 20 bits: a font past 1 MiB of bitmaps is refused, not cut.
TEST(LvglGlyphs, BitmapsPastOneMebibyteAreRefused) {
    GlyphTable table;
    Glyph full(64, 64);
    std::ranges::fill(full.rows, 0xFF);
    for (char32_t ch = U'一'; table.glyphs.size() < 2048; ++ch)
        table.glyphs.push_back({ch, ch, full, {}, {}});
    // 2048 x 512 bytes: the last bitmap starts at 0xFFE00, the last place there is for a 512-byte one
    EXPECT_EQ(LvglFontLimit(MakeLvglFont(table, LvglGlyphBox::Cell)), "");
    table.glyphs.push_back({U'中' + 0x2000, 0, full, {}, {}});
    EXPECT_NE(LvglFontLimit(MakeLvglFont(table, LvglGlyphBox::Cell)).find("1 MiB"), std::string::npos);
}

// A binary font's glyph fields read back as LVGL's loaders read them (most significant bit first, the
// offsets signed), for values that need every width from one bit to seven: whatever the widths, the five
// fields fill whole bytes, so that each bitmap starts on a byte.
TEST(LvglBinaryFont, GlyphFieldsReadBackAsTheLoadersReadThem) {
    struct Fields {
        int advance, offsetX, offsetY, width, height;
    };
    const std::vector<std::vector<Fields>> fonts = {
        {{0, 0, 0, 0, 0}},
        {{1, 0, 0, 1, 1}, {16, 16, -2, 16, 16}}, // 16 needs a sixth bit of offset
        {{64, 63, -64, 64, 64}, {8, -1, 40, 3, 5}, {33, 5, 0, 7, 9}},
    };
    for (const std::vector<Fields> &fields : fonts) {
        LvglFont font;
        font.lineHeight = 16;
        for (const Fields &f : fields) {
            LvglGlyph glyph;
            glyph.advance = f.advance;
            glyph.offsetX = f.offsetX;
            glyph.offsetY = f.offsetY;
            glyph.box = {0, 0, f.width, f.height};
            glyph.bitmap.assign(std::size_t((f.width * f.height + 7) / 8), 0xA5);
            font.glyphs.push_back(glyph);
        }
        std::string bytes;
        AppendLvglBinaryFont(font, 16, bytes);
        const auto byteAt = [&](std::size_t at) { return std::uint8_t(bytes.at(at)); };
        const auto word = [&](std::size_t at) {
            return std::uint32_t(byteAt(at) | byteAt(at + 1) << 8 | byteAt(at + 2) << 16 | byteAt(at + 3) << 24);
        };
        // The head: its length and tag, 30 bytes of fields, 4 of formats, then the widths in bits.
        const int offsetBits = byteAt(38), sizeBits = byteAt(39), advanceBits = byteAt(40);
        ASSERT_EQ((advanceBits + 2 * offsetBits + 2 * sizeBits) % 8, 0);
        // The tables follow one another: head, cmap, loca, glyf.
        const std::size_t cmap = word(0), loca = cmap + word(cmap), glyf = loca + word(loca);
        ASSERT_EQ(bytes.substr(glyf + 4, 4), "glyf");
        for (std::size_t id = 1; id <= fields.size(); ++id) {
            SCOPED_TRACE(id);
            std::size_t bit = (glyf + word(loca + 12 + 4 * id)) * 8;
            const auto read = [&](int count, bool isSigned) {
                int value = 0;
                for (int k = 0; k < count; ++k, ++bit)
                    value = value << 1 | (byteAt(bit / 8) >> (7 - bit % 8) & 1);
                return isSigned && count > 0 && (value >> (count - 1) & 1) ? value - (1 << count) : value;
            };
            const Fields &f = fields[id - 1];
            EXPECT_EQ(read(advanceBits, false), f.advance);
            EXPECT_EQ(read(offsetBits, true), f.offsetX);
            EXPECT_EQ(read(offsetBits, true), f.offsetY);
            EXPECT_EQ(read(sizeBits, false), f.width);
            EXPECT_EQ(read(sizeBits, false), f.height);
            if (f.width > 0) {
                EXPECT_EQ(byteAt(bit / 8), 0xA5) << "the bitmap starts on the byte after the fields";
            }
        }
    }
}

} // namespace
} // namespace tavelin
