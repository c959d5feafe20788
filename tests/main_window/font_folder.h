#pragma once
// A folder of small font files for window tests: zero records with a few glyphs at their codes.

#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "../engine/font_fixture.h"
#include "font/font_catalogue.h"

namespace tavelin::testing {

// kCodeOfA (啊) comes with the font fixture.
inline constexpr std::uint16_t kCodeOfZhong = 0xD6D0; // 中
inline constexpr std::uint16_t kCodeOfWen = 0xCEC4;   // 文

// A record whose byte k is seed + k, so every glyph and every misplaced read differs.
inline std::vector<std::uint8_t> PatternRecord(int size, std::uint8_t seed) {
    std::vector<std::uint8_t> record(static_cast<std::size_t>(size));
    for (int k = 0; k < size; ++k)
        record[std::size_t(k)] = std::uint8_t(seed + 37 * k);
    return record;
}

class FontFolder {
public:
    // Writes every catalogue file, each holding 啊, 中 and 文, over the whole GB2312 grid.
    FontFolder() {
        for (const FontEntry &entry : kFontCatalogue)
            writeFont(entry, kGb2312CodeCount);
    }

    std::filesystem::path path() const { return dir_.path().toStdString(); }
    std::filesystem::path fileOf(int fontIndex) const {
        return path() / std::string(kFontCatalogue[fontIndex].fileName);
    }
    void remove(int fontIndex) const { std::filesystem::remove(fileOf(fontIndex)); }
    // Rewrites a font file with only recordCount records.
    void truncate(int fontIndex, int recordCount) const { writeFont(kFontCatalogue[fontIndex], recordCount); }

private:
    void writeFont(const FontEntry &entry, int recordCount) const {
        const int size = entry.recordSize;
        WriteFontFile(path() / std::string(entry.fileName), size,
                      {{kCodeOfA, PatternRecord(size, 1)}, {kCodeOfZhong, PatternRecord(size, 2)},
                       {kCodeOfWen, PatternRecord(size, 3)}},
                      recordCount);
    }

    QTemporaryDir dir_;
};

} // namespace tavelin::testing
