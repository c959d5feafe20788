// A table's glyphs come in the order of the code the firmware looks them up by, whichever order the
// characters were found in, and the characters it cannot take are named in the order they were found.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "font_fixture.h"
#include "formats/glyph_table.h"
#include "text/code_page_936.h"

namespace tavelin {
namespace {

TEST(GlyphTable, GlyphsInCodeOrderProblemsInTheSetsOrder) {
    testing::TempFolder fonts; // no ASCII font beside it: 'a' is a problem too
    std::map<std::uint16_t, std::vector<std::uint8_t>> records{
        {0xD6D0, testing::RandomGlyph(16, 16, 1).rows},  // 中 U+4E2D
        {0xB0A1, testing::RandomGlyph(16, 16, 2).rows},  // 啊 U+554A
        {0xCEC2, testing::RandomGlyph(16, 16, 3).rows}}; // 温 U+6E29
    CharacterSet set;
    set.AddText("温é中a😀啊€");
    // And hundreds more, found in a random order: codes that differ in every bit.
    std::mt19937 random(5);
    for (int more = 0; more < 400; ++more) {
        const auto code = std::uint16_t((0xB0 + random() % 0x47) << 8 | (0xA1 + random() % 0x5E));
        if (const auto forms = Gb2312Characters(code); !forms.empty()) {
            records[code] = testing::RandomGlyph(16, 16, unsigned(more) + 4).rows;
            set.Add(forms.front(), {});
        }
    }
    testing::WriteFontFile(SelectFont(1, fonts.path()).fontPath, 32, records);
    const struct {
        TableIndex index;
        std::u32string first;
    } cases[] = {{TableIndex::Unicode, U"中啊温"}, {TableIndex::Gb2312, U"啊温中"}};
    for (const auto &[index, first] : cases) {
        SCOPED_TRACE(IndexWord(index));
        TableSettings settings;
        settings.font.fontDir = fonts.path();
        settings.index = index;
        const TableOutput output = MakeGlyphTable(set, settings);
        ASSERT_EQ(output.table.glyphs.size(), records.size());
        EXPECT_TRUE(std::ranges::is_sorted(output.table.glyphs, {}, &TableGlyph::code));
        std::u32string named;
        for (const TableGlyph &glyph : output.table.glyphs) {
            if (first.find(glyph.ch) != std::u32string::npos)
                named += glyph.ch;
        }
        EXPECT_EQ(named, first);
        std::u32string problems;
        for (const TableProblem &problem : output.problems)
            problems += problem.entry.ch;
        EXPECT_EQ(problems, U"éa😀€");
    }
}

TEST(GlyphTable, TheCommandLineQuotesWhatAShellWouldSplit) {
    const std::vector<std::string> args = {"--format", "u8g2", "温度", "it's 'quoted'", "a b", "'", ""};
    EXPECT_EQ(TableCommandLine(args),
              R"(tavelin-cli table --format u8g2 温度 'it'\''s '\''quoted'\''' 'a b' ''\''' '')");
}

} // namespace
} // namespace tavelin
