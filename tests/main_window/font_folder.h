#pragma once
// A folder of small font files for window tests: zero records with a few glyphs at their codes.

#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "font_catalogue.h"
#include "glyph_lookup.h"

namespace tavelin::testing {

inline constexpr std::uint16_t kCodeOfA = 0xB0A1;     // 啊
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
        std::vector<std::uint8_t> data(std::size_t(recordCount) * size, 0);
        const std::map<std::uint16_t, std::uint8_t> glyphs{{kCodeOfA, 1}, {kCodeOfZhong, 2}, {kCodeOfWen, 3}};
        for (const auto &[code, seed] : glyphs) {
            const std::size_t offset = std::size_t(*RecordIndex(code)) * size;
            const auto record = PatternRecord(size, seed);
            for (std::size_t k = 0; k < record.size() && offset + k < data.size(); ++k)
                data[offset + k] = record[k];
        }
        std::ofstream(path() / std::string(entry.fileName), std::ios::binary)
            .write(reinterpret_cast<const char *>(data.data()), std::streamsize(data.size()));
    }

    QTemporaryDir dir_;
};

} // namespace tavelin::testing
