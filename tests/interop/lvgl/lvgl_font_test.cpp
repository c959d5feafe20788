// The LVGL fonts tavelin-cli makes, in the real LVGL (8.3.9 or 9.5.0, whichever this program is built
// with): every pixel LVGL gets for a glyph is the pixel Tavelin drew, from the compiled font, the run-time
// binary font and the font read from a flash image.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "font/glyph_source.h"
#include "layout/packed_bits.h"
#include "text/utf8.h"

#include "lvgl.h"
#include "tv_flash12_lvgl.h"
#include "tv_flash_lvgl.h"
#include "tv_flashx_lvgl.h"

extern "C" {
extern const lv_font_t tv_cell;
extern const lv_font_t tv_ink;
extern const lv_font_t tv_run;

// The C heap calls of the C code linked in (LVGL and the generated fonts; the link wraps them).
int cMallocs = 0;
void *__real_malloc(size_t size);
void *__real_calloc(size_t count, size_t size);
void *__real_realloc(void *block, size_t size);
void *__wrap_malloc(size_t size) {
    ++cMallocs;
    return __real_malloc(size);
}
void *__wrap_calloc(size_t count, size_t size) {
    ++cMallocs;
    return __real_calloc(count, size);
}
void *__wrap_realloc(void *block, size_t size) {
    ++cMallocs;
    return __real_realloc(block, size);
}
}

namespace tavelin {

// Failures show the glyphs' pictures.
void PrintTo(const Glyph &glyph, std::ostream *out) {
    *out << glyph.width << "x" << glyph.height << "\n";
    for (int r = 0; r < glyph.height; ++r) {
        for (int c = 0; c < glyph.width; ++c)
            *out << (glyph.pixel(r, c) ? '#' : '.');
        *out << '\n';
    }
}

namespace {

const std::string kDir = TAVELIN_LVGL_DIR;

void InitLvgl() {
    static const bool done = [] {
        lv_init();
        return true;
    }();
    (void)done;
}

std::vector<std::uint8_t> ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The glyph as Tavelin draws it (16x16 hanzi, 8x16 ASCII).
Glyph TavelinGlyph(char32_t ch) {
    static const GlyphSource source(GlyphSourceOptions{1, TAVELIN_BIN_DIR, {}, {}, {}, 0, {}});
    Glyph glyph;
    EXPECT_EQ(source.Find(ch, glyph), LookupResult::GlyphFound) << Utf8(ch);
    return glyph;
}

// What LVGL draws for ch, placed in a cell as wide as its advance and one line high; nothing when LVGL
// does not find it.
std::optional<Glyph> LvglGlyph(const lv_font_t *font, char32_t ch) {
    lv_font_glyph_dsc_t dsc{};
    if (!lv_font_get_glyph_dsc(font, &dsc, ch, 0))
        return std::nullopt;
    Glyph cell(dsc.adv_w, font->line_height);
    const int top = font->line_height - font->base_line - dsc.box_h - dsc.ofs_y;
    if (dsc.box_w * dsc.box_h == 0)
        return cell;
#if LVGL_VERSION_MAJOR >= 9
    static lv_draw_buf_t *buffer = lv_draw_buf_create(64, 64, LV_COLOR_FORMAT_A8, LV_STRIDE_AUTO);
    // LVGL 9 gives the draw buffer, holding 8-bit coverage.
    const auto *drawBuffer = static_cast<const lv_draw_buf_t *>(lv_font_get_glyph_bitmap(&dsc, buffer));
    const std::uint8_t *bitmap = drawBuffer ? drawBuffer->data : nullptr;
    const std::uint32_t stride = lv_draw_buf_width_to_stride(dsc.box_w, LV_COLOR_FORMAT_A8);
    const auto ink = [&](int r, int c) { return bitmap[std::size_t(r) * stride + std::size_t(c)] >= 0x80; };
#else
    EXPECT_EQ(dsc.bpp, 1);
    const std::uint8_t *bitmap = lv_font_get_glyph_bitmap(font, ch);
    const auto ink = [&](int r, int c) {
        const std::size_t bit = std::size_t(r * dsc.box_w + c);
        return (bitmap[bit / 8] >> (7 - bit % 8) & 1) != 0;
    };
#endif
    if (bitmap == nullptr) {
        ADD_FAILURE() << "no bitmap for " << Utf8(ch);
        return cell;
    }
    for (int r = 0; r < dsc.box_h; ++r) {
        for (int c = 0; c < dsc.box_w; ++c) {
            const int row = top + r, column = dsc.ofs_x + c;
            if (ink(r, c) && (row < 0 || row >= cell.height || column < 0 || column >= cell.width))
                ADD_FAILURE() << Utf8(ch) << ": ink outside the cell at " << row << "," << column;
            else if (ink(r, c))
                cell.setPixel(row, column, true);
        }
    }
    return cell;
}

void ExpectTavelinGlyphs(const lv_font_t *font, std::string_view what) {
    ASSERT_NE(font, nullptr) << what;
    EXPECT_EQ(font->line_height, 16) << what;
    for (const char32_t ch : CodePoints(TAVELIN_LVGL_TEXT)) {
        const auto drawn = LvglGlyph(font, ch);
        ASSERT_TRUE(drawn) << what << ": " << Utf8(ch) << " not found";
        EXPECT_EQ(*drawn, TavelinGlyph(ch)) << what << ": " << Utf8(ch);
    }
    // Characters the font has not got are not found, so that a fallback font can draw them.
    for (const char32_t ch : {U'字', U'x', U'€', U'\u00E9'})
        EXPECT_FALSE(LvglGlyph(font, ch)) << what << ": " << Utf8(ch);
}

TEST(LvglFont, CompiledFontsGiveTavelinsPixels) {
    InitLvgl();
    ExpectTavelinGlyphs(&tv_cell, "whole cells");
    ExpectTavelinGlyphs(&tv_ink, "ink boxes");
}

lv_font_t *LoadBinaryFont(const std::string &name) {
    const std::string path = "A:" + kDir + "/" + name;
#if LVGL_VERSION_MAJOR >= 9
    return lv_binfont_create(path.c_str());
#else
    return lv_font_load(path.c_str());
#endif
}

void FreeBinaryFont(lv_font_t *font) {
#if LVGL_VERSION_MAJOR >= 9
    lv_binfont_destroy(font);
#else
    lv_font_free(font);
#endif
}

// A gapless ASCII run, compiled in (one FORMAT0_TINY range) and loaded from a file: its ends are found, the
// characters beside them are not.
TEST(LvglFont, AsciiRunFindsItsEndsAndNothingBeside) {
    InitLvgl();
    lv_font_t *loaded = LoadBinaryFont("tv_run.bin");
    ASSERT_NE(loaded, nullptr);
    for (const lv_font_t *font : {&tv_run, static_cast<const lv_font_t *>(loaded)}) {
        for (const char32_t ch : {U'0', U'9', U'中'})
            EXPECT_TRUE(LvglGlyph(font, ch)) << Utf8(ch);
        for (const char32_t ch : {U'/', U':', U'A'})
            EXPECT_FALSE(LvglGlyph(font, ch)) << Utf8(ch);
    }
    FreeBinaryFont(loaded);
}

TEST(LvglFont, BinaryFontsLoadWithTavelinsPixels) {
    InitLvgl();
    for (const char *name : {"tv_cell.bin", "tv_ink.bin"}) {
        lv_font_t *font = LoadBinaryFont(name);
        ExpectTavelinGlyphs(font, name);
        if (font) {
            EXPECT_EQ(font->base_line, tv_cell.base_line) << name;
            FreeBinaryFont(font);
        }
    }
}

// The flash image as a device's SPI flash: every read counted.
std::vector<std::uint8_t> flashImage;
int flashReads = 0;
int ReadFlash(std::uint32_t address, std::uint8_t *buffer, std::uint32_t length) {
    ++flashReads;
    if (std::uint64_t(address) + length > flashImage.size())
        return -1;
    std::copy_n(flashImage.begin() + address, length, buffer);
    return 0;
}

// The 16x16 font with 8x16 ASCII, and the 12x12 one in its own cell with 6x12 ASCII (rows that are not
// whole bytes, which LVGL 8 wants packed).
struct FlashCase {
    const char *image;
    lv_font_t *(*create)(int (*)(std::uint32_t, std::uint8_t *, std::uint32_t));
    int fontIndex;
    TwelveCell cell;
    int readsAtMost;
};
const FlashCase kFlashCases[] = {
    {"tv_flash.bin", tv_flash_lvgl_create, 1, TwelveCell::Sixteen, TV_FLASH_LVGL_READS_PER_GLYPH},
    {"tv_flash12.bin", tv_flash12_lvgl_create, 0, TwelveCell::Native, TV_FLASH12_LVGL_READS_PER_GLYPH},
};

TEST(LvglFont, FlashFontReadsGlyphsInPlaceWithoutHeap) {
    InitLvgl();
    for (const FlashCase &test : kFlashCases) {
        flashImage = ReadFile(kDir + "/" + test.image);
        ASSERT_FALSE(flashImage.empty()) << test.image;
        lv_font_t *font = test.create(ReadFlash);
        ASSERT_NE(font, nullptr);
        const GlyphSource truth(GlyphSourceOptions{test.fontIndex, TAVELIN_BIN_DIR, test.cell, {}, {}, 0, {}});
        const std::vector<char32_t> text = CodePoints(TAVELIN_LVGL_TEXT);
        std::vector<Glyph> expected;
        for (const char32_t ch : text) {
            ASSERT_EQ(truth.Find(ch, expected.emplace_back()), LookupResult::GlyphFound);
        }
        LvglGlyph(font, U'A'); // the test's own draw buffer is made before the heap is watched

        lv_mem_monitor_t before{}, after{};
        lv_mem_monitor(&before);
        const int mallocsBefore = cMallocs;
        int most = 0;
        for (std::size_t k = 0; k < text.size(); ++k) {
            flashReads = 0;
            const auto drawn = LvglGlyph(font, text[k]);
            most = std::max(most, flashReads);
            ASSERT_TRUE(drawn) << test.image << ": " << Utf8(text[k]);
            EXPECT_EQ(*drawn, expected[k]) << test.image << ": " << Utf8(text[k]);
        }
        for (const char32_t ch : {U'€', U'\u0100'})
            EXPECT_FALSE(LvglGlyph(font, ch)) << test.image << ": " << Utf8(ch);
        lv_mem_monitor(&after);
        EXPECT_EQ(cMallocs, mallocsBefore) << test.image;
        EXPECT_EQ(after.free_size, before.free_size) << test.image;
        EXPECT_GE(most, 2) << test.image; // a hanzi is searched for, then read
        EXPECT_LE(most, test.readsAtMost) << test.image;

        // What the image lacks, the fallback font draws: U+2022 is in Montserrat and not in GB2312.
        font->fallback = &lv_font_montserrat_14;
        lv_font_glyph_dsc_t dsc{};
        EXPECT_TRUE(lv_font_get_glyph_dsc(font, &dsc, 0x2022, 0)) << test.image;
        EXPECT_EQ(dsc.resolved_font, &lv_font_montserrat_14) << test.image;
        EXPECT_TRUE(lv_font_get_glyph_dsc(font, &dsc, U'温', 0)) << test.image;
        EXPECT_EQ(dsc.resolved_font, font) << test.image;
        font->fallback = nullptr;
    }
}

// Characters outside GB2312 come from the image's extra section, the record the generated reader finds;
// the hanzi section still draws its own, and a character in neither is left to the fallback font.
TEST(LvglFont, FlashFontDrawsTheExtraSection) {
    InitLvgl();
    flashImage = ReadFile(kDir + "/tv_flashx.bin");
    ASSERT_FALSE(flashImage.empty());
    const lv_font_t *font = tv_flashx_lvgl_create(ReadFlash);
    ASSERT_NE(font, nullptr);
    for (const char32_t ch : {U'€', U'镕'}) {
        std::vector<std::uint8_t> record(TV_FLASHX_EXTRA16_GLYPH_SIZE);
        ASSERT_EQ(tv_flashx_extra16_glyph(ReadFlash, ch, record.data()), TV_FLASHX_OK) << Utf8(ch);
        flashReads = 0;
        const auto drawn = LvglGlyph(font, ch);
        ASSERT_TRUE(drawn) << Utf8(ch);
        EXPECT_EQ(*drawn, Glyph::FromRows(16, 16, record)) << Utf8(ch);
        EXPECT_LE(flashReads, TV_FLASHX_LVGL_READS_PER_GLYPH) << Utf8(ch);
    }
    GlyphSourceOptions options;
    options.fontIndex = 1;
    options.fontDir = TAVELIN_BIN_DIR;
    const GlyphSource truth(options);
    Glyph wen;
    ASSERT_EQ(truth.Find(U'温', wen), LookupResult::GlyphFound);
    const auto drawn = LvglGlyph(font, U'温');
    ASSERT_TRUE(drawn);
    EXPECT_EQ(*drawn, wen);
    EXPECT_FALSE(LvglGlyph(font, U'☃'));
}

#if LVGL_VERSION_MAJOR >= 9
// The render command's picture: P4, width and height, rows of bytes with the leftmost pixel in bit 7.
Glyph ReadPbm(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0;
    in >> magic >> width >> height;
    in.get();
    const std::vector<std::uint8_t> rows{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(magic, "P4");
    return Glyph::FromRows(width, height, rows);
}

TEST(LvglFont, LabelDrawsAsRenderDoes) {
    InitLvgl();
    const Glyph expected = ReadPbm(kDir + "/label.pbm");
    ASSERT_EQ(expected.width, 240);
    ASSERT_NE(InkBox(expected), PixelBox{});
    flashImage = ReadFile(kDir + "/tv_flash.bin");
    const lv_font_t *flashFont = tv_flash_lvgl_create(ReadFlash);
    for (const lv_font_t *font : {&tv_cell, &tv_ink, flashFont}) {
        static std::vector<std::uint8_t> pixels;
        pixels.assign(std::size_t(expected.width * expected.height), 0);
        lv_display_t *display = lv_display_create(expected.width, expected.height);
        lv_display_set_color_format(display, LV_COLOR_FORMAT_L8);
        lv_display_set_buffers(display, pixels.data(), nullptr, std::uint32_t(pixels.size()),
                               LV_DISPLAY_RENDER_MODE_FULL);
        lv_display_set_flush_cb(display,
                                [](lv_display_t *d, const lv_area_t *, std::uint8_t *) { lv_display_flush_ready(d); });
        lv_obj_t *screen = lv_display_get_screen_active(display);
        lv_obj_set_style_bg_color(screen, lv_color_black(), 0);
        lv_obj_set_style_bg_opa(screen, LV_OPA_COVER, 0);
        lv_obj_t *label = lv_label_create(screen);
        lv_obj_set_style_text_font(label, font, 0);
        lv_obj_set_style_text_color(label, lv_color_white(), 0);
        lv_obj_set_pos(label, 0, 0);
        lv_label_set_text(label, TAVELIN_LVGL_TEXT);
        lv_refr_now(display);

        Glyph drawn(expected.width, expected.height);
        for (int r = 0; r < drawn.height; ++r) {
            for (int c = 0; c < drawn.width; ++c)
                drawn.setPixel(r, c, pixels[std::size_t(r * drawn.width + c)] >= 0x80);
        }
        EXPECT_EQ(drawn, expected) << (font == &tv_cell ? "whole cells" : font == &tv_ink ? "ink boxes" : "flash");
        lv_display_delete(display);
    }
}
#endif

} // namespace
} // namespace tavelin
