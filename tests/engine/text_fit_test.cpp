// Whether a string fits its box: widths as the display draws them, wrapping, missing characters, a
// fallback font, the limits file's boxes and the picture of an overflow.
#include <gtest/gtest.h>

#include <fstream>

#include "display/box_limits.h"
#include "display/overflow_picture.h"
#include "display/text_fit.h"
#include "font_fixture.h"

namespace tavelin {
namespace {

using testing::TempFolder;

// Every GB2312 character in the 16x16 font and every ASCII one in its 8x16 companion (blank glyphs:
// widths are what is measured); the 12x12 font holds only the first 100 records.
class Fit : public ::testing::Test {
protected:
    void SetUp() override {
        testing::WriteFontFile(SelectFont(1, fonts.path()).fontPath, 32, {});
        testing::WriteFontFile(SelectFont(0, fonts.path()).fontPath, 24, {}, 100);
        std::ofstream(fonts.path() / "asc16", std::ios::binary) << std::string(kAsciiRecordCount * 16, '\0');
        std::ofstream(fonts.path() / "asc12", std::ios::binary) << std::string(kAsciiRecordCount * 12, '\0');
    }
    GlyphSource Source(int fontIndex) const {
        GlyphSourceOptions options;
        options.fontIndex = fontIndex;
        options.fontDir = fonts.path();
        options.twelveCell = TwelveCell::Native;
        return GlyphSource(options);
    }
    TempFolder fonts;
};

std::vector<std::string> LineTexts(const TextFit &fit) {
    std::vector<std::string> texts;
    for (const FittedLine &line : fit.lines)
        texts.push_back(line.text);
    return texts;
}

TEST_F(Fit, StringsAgainstBoxesAsWrittenAndWrapped) {
    const GlyphSource song = Source(1);
    TextMeasure measure({&song});
    const struct Case {
        const char *text;
        FitBox box;
        bool wrap;
        std::vector<std::string> lines;
        int tooWide, tooTall;
    } cases[] = {
        {"中文中文中文中文", {128, 16}, false, {"中文中文中文中文"}, 0, 0},   // exactly at the edge
        {"中文中文中文中文A", {128, 16}, false, {"中文中文中文中文A"}, 8, 0}, // a half-width over
        {"中文中文中文中A", {128, 16}, false, {"中文中文中文中A"}, 0, 0},     // hanzi 16, ASCII 8
        {"中文中文中文中文  ", {128, 16}, false, {"中文中文中文中文"}, 0, 0}, // trailing blanks draw nothing
        {"中文\n中文", {32, 32}, false, {"中文", "中文"}, 0, 0},
        {"中文\n中文", {32, 31}, false, {"中文", "中文"}, 0, 1}, // one pixel over at the bottom
        {"中\n", {16, 16}, false, {"中"}, 0, 0},                 // a final new line starts no line
        {"中\n\n文", {16, 48}, false, {"中", "", "文"}, 0, 0},
        {"a\tb\r", {16, 16}, false, {"ab"}, 0, 0}, // control characters draw nothing
        {"", {1, 1}, false, {}, 0, 0},
        {"abc def", {48, 32}, true, {"abc", "def"}, 0, 0}, // at the space
        {"abc def", {56, 16}, true, {"abc def"}, 0, 0},
        {"abc  def gh", {64, 48}, true, {"abc  def", "gh"}, 0, 0},
        {"中文中文中", {64, 32}, true, {"中文中文", "中"}, 0, 0}, // between hanzi
        {"中文中文中", {64, 16}, true, {"中文中文", "中"}, 0, 16},
        {"ab 中文", {40, 32}, true, {"ab 中", "文"}, 0, 0},
        {"中abc", {40, 16}, true, {"中abc"}, 0, 0},
        {"温度temp", {40, 32}, true, {"温度", "temp"}, 0, 0},     // hanzi then a Latin word
        {"abcdefghij", {40, 32}, true, {"abcde", "fghij"}, 0, 0}, // a word wider than the line
        {"x abcdefghij", {40, 48}, true, {"x", "abcde", "fghij"}, 0, 0},
        {"中\n文中文", {32, 48}, true, {"中", "文中", "文"}, 0, 0},
        {"中", {15, 16}, true, {"中"}, 1, 0}, // a hanzi alone wider than the box
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + FitBoxText(c.box) + (c.wrap ? " wrapped" : ""));
        const TextFit fit = measure.Fit(c.text, c.wrap ? c.box.width : 0);
        EXPECT_EQ(LineTexts(fit), c.lines);
        EXPECT_EQ(fit.tooWide(c.box), c.tooWide);
        EXPECT_EQ(fit.tooTall(c.box), c.tooTall);
        EXPECT_TRUE(fit.missing.empty());
    }
}

TEST_F(Fit, MissingCharactersAreNamedOnceAndFallbackFontsSupplyThem) {
    const GlyphSource song = Source(1), small = Source(0);
    // 镕 is GBK, outside GB2312; 啊 is past the 12x12 file's 100 records.
    TextMeasure alone({&small});
    const TextFit lacking = alone.Fit("镕a啊镕");
    EXPECT_EQ(lacking.missing, (std::vector<char32_t>{U'镕', U'啊'}));
    EXPECT_EQ(lacking.widest(), 12 + 6 + 12 + 12); // each drawn as an empty box of its cell
    EXPECT_EQ(lacking.lineHeight, 12);

    TextMeasure withFallback({&small, &song});
    const TextFit supplied = withFallback.Fit("a啊");
    EXPECT_TRUE(supplied.missing.empty());
    EXPECT_EQ(supplied.widest(), 6 + 16); // from the fallback, in its own cell
    EXPECT_EQ(supplied.lineHeight, 12);
}

TEST(FitBoxes, BoxesParsedAndLimitsChosenByTheMostSpecificPattern) {
    EXPECT_EQ(ParseFitBox("128x16"), (FitBox{128, 16}));
    EXPECT_EQ(ParseFitBox("128×16"), (FitBox{128, 16}));
    for (const char *bad : {"128", "x16", "128x", "0x16", "128x16x", "-1x16", "128X16", "99999x1"})
        EXPECT_FALSE(ParseFitBox(bad)) << bad;

    const struct {
        const char *pattern, *key;
        bool matches;
    } patterns[] = {
        {"menu.*", "menu.title", true},
        {"menu.*", "menu", false},
        {"menu.*", "mainmenu.title", false},
        {"*.title", "a.b.title", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*", "", true},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"menu|Open", "menu|Open", true},
        {"menu|Open", "menu|Open[1]", false},
    };
    for (const auto &p : patterns)
        EXPECT_EQ(KeyMatches(p.pattern, p.key), p.matches) << p.pattern << " " << p.key;

    std::vector<BoxLimit> limits;
    std::string error;
    ASSERT_TRUE(ReadBoxLimits("{\"*\": \"128x64\", \"menu.*\": \"128x16\", \"menu.help.*\": \"128x48\",\n"
                              " \"menu.title\": \"64x16\"}",
                              limits, error))
        << error;
    EXPECT_EQ(BoxFor(limits, "menu.title"), (FitBox{64, 16}));
    EXPECT_EQ(BoxFor(limits, "menu.help.open"), (FitBox{128, 48}));
    EXPECT_EQ(BoxFor(limits, "menu.save"), (FitBox{128, 16}));
    EXPECT_EQ(BoxFor(limits, "alarm"), (FitBox{128, 64}));
    EXPECT_FALSE(BoxFor({}, "alarm"));

    for (const auto &[json, why] : std::vector<std::pair<std::string, std::string>>{
             {"{\"a\": \"128x16\",\n \"b\": \"wide\"}", "line 2: b: \"wide\" is not a box WxH (e.g. \"128x16\")"},
             {"[\"128x16\"]", "line 1: the limits are a JSON object of \"key pattern\": \"WxH\""},
             {"{\"a\": ", "line 1: the text ends where a value was expected"}}) {
        std::vector<BoxLimit> none;
        EXPECT_FALSE(ReadBoxLimits(json, none, error));
        EXPECT_EQ(error, why);
    }
}

TEST_F(Fit, OverflowPictureMarksThePixelsOutsideTheBox) {
    testing::WriteFontFile(SelectFont(1, fonts.path()).fontPath, 32,
                           {{0xD6D0, std::vector<std::uint8_t>(32, 0xFF)}}); // 中 all ink
    const GlyphSource song = Source(1);
    TextMeasure measure({&song});
    const TextFit fit = measure.Fit("中中\n中");
    const FitBox box{24, 16};
    const RgbImage picture = OverflowPicture(song, fit, box, 1);
    ASSERT_EQ(picture.width, 32);
    ASSERT_EQ(picture.height, 32);
    const DisplayColours plain;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool ink = y < 16 || x < 16;
            const bool outside = x >= box.width || y >= box.height;
            const DisplayColours &colours = outside ? kOverflowColours : plain;
            ASSERT_EQ(picture.at(x, y), ink ? colours.ink : colours.paper) << x << "," << y;
        }
    }
}

} // namespace
} // namespace tavelin
