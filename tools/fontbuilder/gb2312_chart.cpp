/*
 * Works out the table of GB2312 characters on the first call and afterwards hands out views of
 * that one static table.
 */
#include "gb2312_chart.h"

#include "font/glyph_lookup.h"
#include "text/code_page_936.h"

namespace tavelin::fontbuilder {

std::span<const ChartEntry> Gb2312Chart() {
    static const std::vector<ChartEntry> chart = [] {
        std::vector<ChartEntry> entries;
        entries.reserve(kGb2312CharacterCount);
        for (int index = 0; index < kGb2312CodeCount; ++index) {
            const std::uint16_t code = CodeOfRecord(index);
            auto characters = Gb2312Characters(code);
            // Slots without a character are left out, but index still counts them, so recordIndex
            // remains the position in the file.
            if (!characters.empty())
                entries.push_back({code, index, std::move(characters)});
        }
        return entries;
    }();
    return chart;
}

} // namespace tavelin::fontbuilder
