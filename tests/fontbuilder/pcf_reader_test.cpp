// The PCF reader that tavelin-cli's fallback fonts use, against FreeType on the same files: the same
// boxes, offsets and pixels for every character tried.
#include <gtest/gtest.h>

#include "font/bitmap_font.h"
#include "font_source.h"

namespace tavelin {
namespace {

// Both fonts must pass the same checks; a new entry has to be a PCF indexed by Unicode, since the
// reader refuses others.
constexpr std::string_view kFonts[] = {
    "/usr/share/fonts/X11/misc/wenquanyi_9pt.pcf", // xfonts-wqy, also a source of the build's fonts
    "/usr/share/fonts/X11/misc/wenquanyi_12pt.pcf",
};
// A character may be missing from a font, as long as both readers agree that it is.
constexpr std::u32string_view kCharacters = U"镕啊€✓Ag,堃喆珺";

TEST(PcfReader, ReadsWhatFreeTypeReads) {
    for (const std::string_view name : kFonts) {
        const std::filesystem::path path(name);
        // The skip returns from the whole test, so a missing first font leaves the second untried
        // too.
        if (!std::filesystem::exists(path))
            GTEST_SKIP() << path << " is not installed (scripts/bootstrap installs xfonts-wqy)";
        std::string error;
        const auto font = ReadBitmapFont(path, error);
        ASSERT_TRUE(font) << path << ": " << error;
        // FreeType is opened at the pixel size our reader took from the file, so both describe the
        // same strike.
        auto freetype = fontbuilder::FontSource::Open({path, "", font->pixelSize, std::nullopt}, error);
        ASSERT_TRUE(freetype) << error;
        int compared = 0;
        for (const char32_t ch : kCharacters) {
            const auto ours = font->glyphs.find(ch);
            const auto theirs = freetype->RenderCharacter(ch);
            // Presence has to agree before the boxes are compared: past this check, a glyph
            // FreeType has is also in our map, and ours can be dereferenced.
            ASSERT_EQ(ours != font->glyphs.end(), theirs.has_value()) << path << " U+" << std::hex << unsigned(ch);
            if (!theirs)
                continue;
            const BitmapFontGlyph &glyph = ours->second;
            EXPECT_EQ(glyph.width, theirs->width) << unsigned(ch);
            EXPECT_EQ(glyph.height, theirs->height) << unsigned(ch);
            EXPECT_EQ(glyph.xOffset, theirs->left) << unsigned(ch);
            // Our offset is to the bottom of the box and FreeType's to its top: height 12 with
            // yOffset -2 gives top 10.
            EXPECT_EQ(glyph.yOffset + glyph.height, theirs->top) << unsigned(ch);
            EXPECT_EQ(glyph.advance, theirs->advance) << unsigned(ch);
            // Rows are padded to whole bytes, leftmost pixel in bit 7. At width 11 a row takes 2
            // bytes, so pixel x=9, y=3 is in byte 7, shifted right by 6.
            const int rowBytes = (glyph.width + 7) / 8;
            // The size checks above don't stop the test, so the loops stay within the smaller of
            // the two boxes.
            for (int y = 0; y < glyph.height && y < theirs->height; ++y)
                for (int x = 0; x < glyph.width && x < theirs->width; ++x)
                    ASSERT_EQ(glyph.rows[std::size_t(y * rowBytes + x / 8)] >> (7 - x % 8) & 1, theirs->inked(x, y))
                        << path << " U+" << std::hex << unsigned(ch) << " at " << std::dec << x << "," << y;
            ++compared;
        }
        // Without a minimum, two readers that both found nothing would pass.
        EXPECT_GE(compared, 4) << path;
    }
}

TEST(PcfReader, RefusesFontsNotIndexedByUnicode) {
    const std::filesystem::path gb2312("/usr/share/fonts/X11/misc/guob16.pcf.gz"); // gzip-compressed, too
    if (!std::filesystem::exists(gb2312))
        GTEST_SKIP() << gb2312 << " is not installed (scripts/bootstrap installs xfonts-intl-chinese)";
    std::string error;
    EXPECT_FALSE(ReadBitmapFont(gb2312, error));
    // The message has to name the character set, so a refusal for some other reason doesn't count.
    EXPECT_NE(error.find("GB2312"), std::string::npos) << error;
}

} // namespace
} // namespace tavelin
