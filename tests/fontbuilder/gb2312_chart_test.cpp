// The GB2312 characters the builder fills, and the Unicode characters it asks the fonts for.
#include <gtest/gtest.h>

#include <algorithm>

#include "font/glyph_lookup.h"
#include "gb2312_chart.h"

namespace tavelin::fontbuilder {
namespace {

// The symbols are not counted directly: 7445 entries less 6763 hanzi leaves 682.
TEST(Gb2312ChartTest, Holds682SymbolsAnd6763HanziInCodeOrder) {
    const auto chart = Gb2312Chart();
    ASSERT_EQ(chart.size(), std::size_t(kGb2312CharacterCount));
    EXPECT_EQ(std::ranges::count_if(chart, [](const ChartEntry &entry) { return IsHanziCode(entry.code); }), 6763);
    EXPECT_EQ(chart.front().code, 0xA1A1);
    EXPECT_EQ(chart.back().code, 0xF7FE);
    // Each entry's stored index must agree with RecordIndex, as the builder's records are found by
    // it: A1A1 is record 0, and B0A1, fifteen zones of 94 later, is record 1410.
    for (const ChartEntry &entry : chart)
        ASSERT_EQ(entry.recordIndex, *RecordIndex(entry.code));
}

TEST(Gb2312ChartTest, AsksForTheFontsMappingFirstWhereMappingsDiffer) {
    // The vectors are compared in order, so a swapped pair fails as well as a missing character.
    const std::pair<std::uint16_t, std::vector<char32_t>> cases[] = {
        {0xA1A1, {U'\u3000'}},
        {0xA1A4, {U'\u00B7', U'\u30FB'}},
        {0xA1AA, {U'\u2014', U'\u2015'}},
        {0xB0A1, {U'啊'}},
        {0xD6D0, {U'中'}},
        {0xA9A4, {U'─'}},
        {0xA3AC, {U'，'}},
        {0xF7FE, {U'齄'}},
    };
    const auto chart = Gb2312Chart();
    for (const auto &[code, characters] : cases) {
        const auto entry = std::ranges::find(chart, code, &ChartEntry::code);
        // Fatal, because the next line dereferences the iterator.
        ASSERT_NE(entry, chart.end()) << std::hex << code;
        EXPECT_EQ(entry->characters, characters) << std::hex << code;
    }
    // Unassigned slots (zone 10, the end of zone 2) are not in the chart.
    for (const std::uint16_t code : {0xAAA1, 0xA2A1, 0xD7FA})
        EXPECT_EQ(std::ranges::find(chart, code, &ChartEntry::code), chart.end()) << std::hex << code;
}

} // namespace
} // namespace tavelin::fontbuilder
