// BDF fonts read for fallback glyphs, their glyphs placed in a cell, and the glyph sizes a font file's
// length fits.
#include <gtest/gtest.h>

#include "../fontbuilder/bdf_writer.h"
#include "font/bitmap_font.h"
#include "font/font_catalogue.h"
#include "font/glyph_lookup.h"

namespace tavelin {
namespace {

using testing::BdfFont;
using testing::BdfGlyph;
using testing::BdfText;

// The mark has no symmetry, so a mirrored or turned glyph cannot pass for a correctly placed one.
const std::vector<std::string> kMark = {"#.#", ".##", "#.."};

struct PlaceCase {
    const char *name;
    int cellSize;
    BdfGlyph glyph;
    int top, left; // where the mark's top-left pixel must land
};

// The top row is the baseline less the glyph's y offset and its 3 rows: 10 - 0 - 3 = 7, or 10 + 2
// - 3 = 9 below the baseline. An offset of 9 gives -2, which is moved to 0. An advance of 6 in a
// 12-pixel cell starts at column (12 - 6) / 2 = 3. In the 16-pixel cell the baseline becomes 10 *
// 16 / 12, cut to 13, and the mark starts at column (16 - 12) / 2 + 1 = 3.
TEST(BitmapFont, BdfGlyphsStandOnTheBaselineWithTheirAdvanceCentred) {
    // A 12-pixel font: ascent 10, descent 2, so the baseline is row 10 of a 12-pixel cell.
    const PlaceCase cases[] = {
        {"on the baseline", 12, {0x9555, 1, 0, kMark, 12}, 7, 1},
        {"below it", 12, {0x9555, 1, -2, kMark, 12}, 9, 1},
        {"narrow advance centred", 12, {0x9555, 0, 0, kMark, 6}, 7, 3},
        {"sticking out at the top moves down", 12, {0x9555, 0, 9, kMark, 12}, 0, 0},
        {"sticking out at the right moves left", 12, {0x9555, 11, 0, kMark, 12}, 7, 9},
        {"a 16-pixel cell scales the baseline", 16, {0x9555, 1, 0, kMark, 12}, 13 - 3, 3},
    };
    for (const PlaceCase &c : cases) {
        BdfFont font;
        font.glyphs = {c.glyph};
        std::string error;
        const auto parsed = ParseBdf(BdfText(font), error);
        ASSERT_TRUE(parsed) << c.name << ": " << error;
        ASSERT_EQ(parsed->glyphs.count(0x9555), 1u) << c.name;
        // The mark is drawn at its own 3x3 size in each cell, also the 16-pixel one: placing moves
        // a glyph but does not scale it.
        Glyph expected(c.cellSize, c.cellSize);
        for (int r = 0; r < 3; ++r)
            for (int x = 0; x < 3; ++x)
                expected.setPixel(c.top + r, c.left + x, kMark[std::size_t(r)][std::size_t(x)] == '#');
        EXPECT_EQ(PlaceInCell(*parsed, parsed->glyphs.at(0x9555), c.cellSize), expected) << c.name;
    }
}

TEST(BitmapFont, BadBdfIsRefusedWithItsReason) {
    BdfFont good;
    good.glyphs = {{0x20AC, 0, 0, kMark, 12}};
    const std::string text = BdfText(good);
    // Same glyphs under another registry, so the character set is the only ground for refusal.
    BdfFont gb;
    gb.registry = "GB2312.1980";
    gb.encoding = "0";
    gb.glyphs = good.glyphs;
    // Changes the first match in a copy of the good text. The searched piece must be present, as
    // replace throws on a position of npos.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string changed = text;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    // Each text has one fault. Cutting at ENDCHAR leaves a glyph open, while cutting at ENDFONT
    // leaves complete glyphs without the closing line. "BBX 3 2" announces two rows where three
    // follow, and "A0" is the mark's top row "#.#" padded to eight bits.
    const struct {
        std::string text;
        std::string_view reason;
    } cases[] = {
        {"hello", "no STARTFONT"},
        {BdfText(gb), "not indexed by Unicode"},
        {text.substr(0, text.find("ENDCHAR")), "ends inside a glyph"},
        {text.substr(0, text.find("ENDFONT")), "ends before ENDFONT"},
        {replaced("BBX 3 3", "BBX 3 999"), "bad BBX"},
        {replaced("BBX 3 3", "BBX 3 2"), "more bitmap rows"},
        {replaced("\nA0\n", "\nZZ\n"), "bad bitmap row"},
    };
    for (const auto &c : cases) {
        std::string error;
        EXPECT_FALSE(ParseBdf(c.text, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// A record takes whole bytes per row: 10 pixels need 2 bytes, so 2 * 10 = 20 per glyph, and 64
// pixels need 8 * 64 = 512. The length must be a whole number of records: 267616 / 32 = 8363 fits,
// one byte too many does not. Too few or too many records also give no size.
TEST(FontFileLength, GivesTheGlyphSizesItFits) {
    const struct {
        std::uintmax_t length;
        std::vector<int> sizes;
    } cases[] = {
        {std::uintmax_t(kGb2312CodeCount) * 20, {10}},
        {std::uintmax_t(kGb2312CodeCount) * 28, {14}},
        {std::uintmax_t(kGb2312CodeCount) * 128, {32}},
        {std::uintmax_t(kGb2312CodeCount) * 512, {64}},
        {267616, {16}}, // a classic HZK16, a little past zone 0xF7
        {198528, {12}}, // a classic HZK12
        {std::uintmax_t(kGb2312CodeCount) * 20 + 1, {}},
        {std::uintmax_t(kAddressableRecords + 1) * 512, {}},
        {20 * 94, {}}, // one zone: far short of the hanzi
    };
    for (const auto &c : cases)
        EXPECT_EQ(SizesOfFileLength(c.length), c.sizes) << c.length;
}

} // namespace
} // namespace tavelin
