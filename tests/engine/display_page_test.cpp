/*
 * Renders short texts from small font files and compares the whole page with one composed pixel by
 * pixel, then checks how a page is turned into PNG and PBM images. The fixture writes its fonts
 * into a temporary folder before a test opens a GlyphSource on them, and keeps the same glyphs in
 * memory to build the expected pages. Wrapping, missing characters and clipping are checked
 * through the page's pixels and its counters. The image tests need no fonts and work on bitmaps
 * directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "display/display_image.h"
#include "display/display_page.h"
#include "font_fixture.h"

namespace tavelin {
namespace {

using testing::RandomGlyph;
using testing::TempFolder;

// Writes a font file of blank records with one glyph filled in. Records start at the space, 0x20,
// so 'A' (0x41) is record 33 and begins at byte 33 * 16 = 528. The character must be 0x20 or
// above, and the glyph's rows must fit in recordSize or they run into the next record.
void WriteAscii(const std::filesystem::path &path, int recordSize, char ch, const Glyph &glyph) {
    std::vector<std::uint8_t> data(std::size_t(kAsciiRecordCount * recordSize), 0);
    std::copy(glyph.rows.begin(), glyph.rows.end(), data.begin() + (ch - 0x20) * recordSize);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(data.data()), std::streamsize(data.size()));
}

// 中 and 文 in the 16x16 Song font and A in the 8x16 companion; 写 in the 12x12 font and b in the 6x12 one.
class Display : public ::testing::Test {
protected:
    void SetUp() override {
        // The path comes from SelectFont with the same folder that source() passes on, so the file
        // lies where the lookup expects it. A 16x16 record is 2 bytes * 16 rows = 32, a 12x12 one
        // 2 * 12 = 24.
        testing::WriteFontFile(SelectFont(1, fonts.path()).fontPath, 32, {{0xD6D0, zhong.rows}, {0xCEC4, wen.rows}});
        testing::WriteFontFile(SelectFont(0, fonts.path()).fontPath, 24, {{0xD0B4, xie.rows}});
        WriteAscii(fonts.path() / "asc16", 16, 'A', letter);
        WriteAscii(fonts.path() / "asc12", 12, 'b', small);
    }
    GlyphSource source(int fontIndex) {
        GlyphSourceOptions options;
        options.fontIndex = fontIndex;
        options.fontDir = fonts.path();
        // Keeps the 12x12 font in a 12-pixel cell; the 24x24 page below counts on steps of 12
        // pixels.
        options.twelveCell = TwelveCell::Native;
        return GlyphSource(options);
    }
    // The display with each glyph placed by hand, pixel by pixel.
    static Glyph Placed(int width, int height, const std::vector<std::tuple<const Glyph *, int, int>> &placed) {
        // Only set pixels are copied, and those past the right or bottom edge are dropped, so a
        // partly visible glyph can be given at its true position. Offsets must not be negative.
        Glyph page(width, height);
        for (const auto &[glyph, x, y] : placed)
            for (int r = 0; r < glyph->height; ++r)
                for (int c = 0; c < glyph->width; ++c)
                    if (glyph->pixel(r, c) && y + r < height && x + c < width)
                        page.setPixel(y + r, x + c, true);
        return page;
    }

    TempFolder fonts;
    // Fixed seeds give the same pictures on each run, and a different seed per glyph makes a
    // swapped character show up.
    Glyph zhong = RandomGlyph(16, 16, 1), wen = RandomGlyph(16, 16, 2), letter = RandomGlyph(8, 16, 3);
    Glyph xie = RandomGlyph(12, 12, 4), small = RandomGlyph(6, 12, 5);
};

TEST_F(Display, TwoLinesOnA32By32DisplayPixelForPixel) {
    const GlyphSource song = source(1);
    struct Case {
        const char *text;
        DisplayOptions options;
        std::vector<std::tuple<const Glyph *, int, int>> placed;
    };
    // The options are width, height, start column and start row. From (4, 8) the first 中 ends at
    // column 20 and a second glyph would end at 36, so it goes to column 4, row 24. Its lower half
    // is cut off, but it does not count as clipped. "AA AA" would need 40 columns, so it breaks at
    // the space, which is not drawn. "AAAAA" has no space and breaks after 32 / 8 = 4 letters.
    const Case cases[] = {
        {"中A\n文", {32, 32}, {{&zhong, 0, 0}, {&letter, 16, 0}, {&wen, 0, 16}}},
        {"中文中", {32, 32}, {{&zhong, 0, 0}, {&wen, 16, 0}, {&zhong, 0, 16}}}, // wraps at the right edge
        {"中文", {32, 32, 4, 8}, {{&zhong, 4, 8}, {&wen, 4, 24}}},              // back to the start column
        {"AA中A", {32, 32}, {{&letter, 0, 0}, {&letter, 8, 0}, {&zhong, 16, 0}, {&letter, 0, 16}}},
        {"AA AA", {32, 32}, {{&letter, 0, 0}, {&letter, 8, 0}, {&letter, 0, 16}, {&letter, 8, 16}}}, // at the space
        {"AAAAA", {32, 32}, {{&letter, 0, 0}, {&letter, 8, 0}, {&letter, 16, 0}, {&letter, 24, 0}, {&letter, 0, 16}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const DisplayPage page = RenderDisplayPage(song, c.text, c.options);
        EXPECT_EQ(page.pixels, Placed(32, 32, c.placed));
        EXPECT_TRUE(page.missing.empty());
        EXPECT_EQ(page.clipped, 0);
    }
    // The 12x12 font draws in its own 12-pixel cell with the 6x12 companion.
    EXPECT_EQ(RenderDisplayPage(source(0), "写bb写", {24, 24}).pixels,
              Placed(24, 24, {{&xie, 0, 0}, {&small, 12, 0}, {&small, 18, 0}, {&xie, 0, 12}}));
}

TEST_F(Display, MissingCharactersAreEmptyBoxesAndNamedOnce) {
    const DisplayPage page = RenderDisplayPage(source(1), "😀B😀", {48, 16});
    const Glyph box = EmptyBox(16, 16);
    // The blank B still takes its 8 columns: the first box covers 0 to 15, B 16 to 23, and the
    // second box starts at 24.
    EXPECT_EQ(page.pixels, Placed(48, 16, {{&box, 0, 0}, {&box, 24, 0}}));
    EXPECT_EQ(page.missing, (std::vector<char32_t>{U'😀'})) << "B is a blank record, not missing";
    // 0x60 is 0110 0000, so a 4x4 box is a 2x2 block with a margin of one empty pixel.
    EXPECT_EQ(EmptyBox(4, 4), Glyph::FromRows(4, 4, std::vector<std::uint8_t>{0x00, 0x60, 0x60, 0x00}));

    const DisplayPage clipped = RenderDisplayPage(source(1), "中文中文中", {32, 20});
    // Clipping is counted per character with no visible row. The second line starts at row 16 and
    // shows four of its rows on the 20-row page, so only the single character of the third line
    // counts.
    EXPECT_EQ(clipped.clipped, 1) << "the third line starts at row 32";
    EXPECT_EQ(clipped.pixels, Placed(32, 20, {{&zhong, 0, 0}, {&wen, 16, 0}, {&zhong, 0, 16}, {&wen, 16, 16}}));

    // Starting right of the edge, no line can help: each character is told, none is drawn or counted below.
    const DisplayPage right = RenderDisplayPage(source(1), "中文\n中", {32, 20, 32, 0});
    EXPECT_EQ(right.clippedRight, 3);
    EXPECT_EQ(right.clipped, 0);
    EXPECT_EQ(right.pixels, Glyph(32, 20));
    EXPECT_EQ(RenderDisplayPage(source(1), "中", {32, 20, 31, 0}).clippedRight, 0) << "one column shows";
}

TEST(DisplayImage, PngKeepsEveryPixelAtTrueSizeAndZoomed) {
    const Glyph page = RandomGlyph(37, 13, 7);
    const DisplayColours colours{{10, 20, 30}, {200, 220, 240}};
    const auto same = ReadPng(*PngBytes(DisplayImage(page, 1, colours)));
    ASSERT_TRUE(same);
    // The sizes are asserted first because the loops below read pixels by position.
    ASSERT_EQ(same->width, 37);
    ASSERT_EQ(same->height, 13);
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 37; ++c)
            ASSERT_EQ(same->at(c, r), page.pixel(r, c) ? colours.ink : colours.paper) << r << "," << c;

    const auto zoomed = ReadPng(*PngBytes(DisplayImage(page, 4, colours)));
    ASSERT_TRUE(zoomed);
    // Each pixel becomes a 4x4 square whose first row and column are grid line. The extra 1 is the
    // line closing the right and bottom edges: 37 * 4 + 1 = 149.
    EXPECT_EQ(zoomed->width, 37 * 4 + 1);
    EXPECT_EQ(zoomed->height, 13 * 4 + 1);
    const Rgb line{162, 180, 198}; // a fifth of the way from paper to ink
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 37; ++c) {
            // Offset 2 lies inside the square, clear of the grid. The next check takes the
            // square's first column, one row down, so that it meets the vertical line alone.
            ASSERT_EQ(zoomed->at(c * 4 + 2, r * 4 + 2), page.pixel(r, c) ? colours.ink : colours.paper);
            ASSERT_EQ(zoomed->at(c * 4, r * 4 + 1), line);
        }
    EXPECT_EQ(zoomed->at(37 * 4, 13 * 4), line);
    EXPECT_EQ(DisplayImage(page, 4, colours, false).width, 37 * 4) << "no grid asked";
    EXPECT_EQ(DisplayImage(page, 2, colours).width, 37 * 2) << "no grid below zoom 3";
    EXPECT_FALSE(ReadPng("P4\n1 1\n\x80"));
}

TEST(DisplayImage, PbmIsInkBlackRowsPadded) {
    Glyph page(3, 2);
    page.setPixel(0, 0, true);
    page.setPixel(1, 2, true);
    // The three pixels of a row fill the high bits of a byte: 100 gives 0x80 and 001 gives 0x20.
    EXPECT_EQ(PbmBytes(page), std::string("P4\n3 2\n\x80\x20", 9));
    // At scale 3 a row is 9 pixels, so it takes two bytes and is repeated three times. The
    // explicit lengths are needed because the data holds zero bytes, at which a plain C string
    // would end.
    EXPECT_EQ(PbmBytes(page, 3), std::string("P4\n9 6\n", 7) + std::string("\xE0\x00\xE0\x00\xE0\x00\x03\x80\x03\x80\x03\x80", 12));
}

} // namespace
} // namespace tavelin
