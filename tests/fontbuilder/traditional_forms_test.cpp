// OpenCC's simplified-to-traditional mapping, and a traditional build: each hanzi slot holds the
// glyph of its character's traditional form.
#include <gtest/gtest.h>

#include <algorithm>

#include "../engine/font_fixture.h"
#include "bdf_writer.h"
#include "font_builder.h"
#include "gb2312_chart.h"
#include "record_view.h"
#include "traditional_forms.h"

namespace tavelin::fontbuilder {
namespace {

TEST(TraditionalFormsTest, MapsSimplifiedCharactersOneByOne) {
    std::string error;
    const auto forms = TraditionalForms::Open(error);
    ASSERT_TRUE(forms) << error;
    const std::pair<char32_t, char32_t> cases[] = {
        {U'国', U'國'}, {U'门', U'門'}, {U'发', U'發'}, {U'云', U'雲'}, {U'钟', U'鍾'},
        {U'啊', U'啊'}, {U'中', U'中'}, {U'鑫', U'鑫'}, {U'，', U'，'}, {U'A', U'A'},
    };
    for (const auto &[simplified, traditional] : cases)
        EXPECT_EQ(forms->Of(simplified), traditional) << std::hex << std::uint32_t(simplified);
}

TEST(TraditionalFormsTest, ChangesAboutAThirdOfTheGb2312Hanzi) {
    std::string error;
    const auto forms = TraditionalForms::Open(error);
    ASSERT_TRUE(forms) << error;
    int changed = 0;
    int hanzi = 0;
    for (const ChartEntry &entry : Gb2312Chart()) {
        if (!IsHanziCode(entry.code))
            continue;
        ++hanzi;
        changed += forms->Of(entry.characters.front()) != entry.characters.front() ? 1 : 0;
    }
    EXPECT_EQ(hanzi, 6763);
    // 2314 with Debian 12's OpenCC 1.1.6; other releases of the data move it by a few.
    EXPECT_NEAR(changed, 2314, 60);
}

TEST(TraditionalFormsTest, TraditionalBuildPutsTheTraditionalGlyphInTheSimplifiedSlot) {
    testing::TempFolder folder;
    testing::BdfFont font;
    font.pixelSize = 16;
    font.ascent = 14;
    font.glyphs = {
        {U'国', 0, 0, {"#"}},        // one pixel
        {U'國', 0, 0, {"##", "##"}}, // four pixels
        {U'发', 0, 0, {"###"}},      // three pixels; the font has no 發
        {U'中', 0, 0, {"#.#"}},      // two pixels, no traditional form of its own
    };
    const auto source = folder.path() / "fixture.bdf";
    testing::WriteBdf(source, font);

    std::string error;
    const auto report = BuildFontFile(testing::Options(source, 16, "", true), error);
    ASSERT_TRUE(report) << error;
    const auto inkedPixels = [&](std::uint16_t code) {
        return std::ranges::count(testing::Picture(report->fontFile, 16, code), '#');
    };
    EXPECT_EQ(inkedPixels(0xB9FA), 4); // 国 holds 國
    EXPECT_EQ(inkedPixels(0xB7A2), 3); // 发 keeps its own glyph and is reported
    EXPECT_EQ(inkedPixels(0xD6D0), 2); // 中
    EXPECT_EQ(report->keptSimplified, std::vector<std::uint16_t>{0xB7A2});
    EXPECT_EQ(report->filled, 3);
}

} // namespace
} // namespace tavelin::fontbuilder
