// A firmware table pasted back: the glyph array of the C table and the glyph lines of the assembler table,
// in every layout, read back by the array reader to the very bytes the table was made of.
#include <gtest/gtest.h>

#include <fstream>

#include "check/array_text.h"
#include "font_fixture.h"
#include "formats/glyph_table.h"

namespace tavelin {
namespace {

using testing::RandomGlyph;
using testing::TempFolder;

// The text of a table from its first line holding start up to the line before the one holding end.
std::string Between(const std::string &text, std::string_view start, std::string_view end) {
    const auto from = text.rfind('\n', text.find(start)) + 1;
    const auto to = text.rfind('\n', text.find(end, from));
    return text.substr(from, to - from);
}

TEST(TableRoundTrip, CAndAssemblerGlyphsReadBackInEveryLayout) {
    TempFolder fonts;
    const char32_t characters[] = {U'中', U'啊', U'温'};
    std::map<std::uint16_t, std::vector<std::uint8_t>> records;
    for (unsigned k = 0; k < 3; ++k)
        records[std::uint16_t(k == 0 ? 0xD6D0 : k == 1 ? 0xB0A1 : 0xCEC2)] = RandomGlyph(16, 16, 40 + k).rows;
    testing::WriteFontFile(SelectFont(1, fonts.path()).fontPath, 32, records);

    CharacterSet set;
    set.AddText("中啊温");
    for (const Layout layout : AllLayouts()) {
        SCOPED_TRACE(DescribeLayout(layout));
        TableSettings settings;
        settings.font.fontDir = fonts.path();
        settings.layout = layout;
        settings.name = "font";
        std::vector<std::vector<std::uint8_t>> expected;
        for (const TableGlyph &glyph : MakeGlyphTable(set, settings).table.glyphs)
            expected.push_back(glyph.bytes);
        ASSERT_EQ(expected.size(), std::size(characters));

        const std::string c = MakeGlyphTable(set, settings).text;
        const ArrayText fromC = ReadArrayText(Between(c, "font_glyphs[3]", "font_codes[3]"), 32);
        ASSERT_FALSE(fromC.error) << fromC.error->text();
        settings.format = TableFormat::Asm;
        const std::string assembler = MakeGlyphTable(set, settings).text;
        const ArrayText fromAsm = ReadArrayText(Between(assembler, "font_glyphs:", "font_ascii:"), 32);
        ASSERT_FALSE(fromAsm.error) << fromAsm.error->text();
        for (const ArrayText *read : {&fromC, &fromAsm}) {
            ASSERT_EQ(read->glyphs.size(), expected.size());
            for (std::size_t k = 0; k < expected.size(); ++k)
                EXPECT_EQ(read->glyphs[k].bytes, expected[k]) << "glyph " << k;
        }
    }
}

} // namespace
} // namespace tavelin
