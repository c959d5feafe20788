#pragma once
// Small font files for tests: zero records with a few glyphs placed at their codes.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "font/glyph.h"
#include "font/glyph_lookup.h"

namespace tavelin::testing {

// A fresh empty folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavelin-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The whole content of a file, as bytes in a string; empty when it cannot be read.
inline std::string ReadWholeFile(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes a font file of recordCount records of recordSize bytes, all zero except the given glyphs
// (code -> record bytes). recordCount defaults to the whole GB2312 grid.
inline void WriteFontFile(const std::filesystem::path &path, int recordSize,
                          const std::map<std::uint16_t, std::vector<std::uint8_t>> &glyphs,
                          int recordCount = kGb2312CodeCount) {
    std::vector<std::uint8_t> data(std::size_t(recordCount) * recordSize, 0);
    for (const auto &[code, bytes] : glyphs) {
        const std::size_t offset = std::size_t(*RecordIndex(code)) * recordSize;
        for (std::size_t k = 0; k < bytes.size() && offset + k < data.size(); ++k)
            data[offset + k] = bytes[k];
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(data.data()), std::streamsize(data.size()));
}

// A record whose byte k (1-based) is k, so that any misplaced read shows.
inline std::vector<std::uint8_t> CountingRecord(int recordSize, std::uint8_t start = 1) {
    std::vector<std::uint8_t> record(recordSize);
    for (int k = 0; k < recordSize; ++k)
        record[k] = std::uint8_t(start + k);
    return record;
}

// A glyph of random pixels, one in inkOneIn of them inked; the same for the same seed.
inline Glyph RandomGlyph(int width, int height, unsigned seed, unsigned inkOneIn = 2) {
    std::mt19937 random(seed);
    Glyph glyph(width, height);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            glyph.setPixel(r, c, random() % inkOneIn == 0);
    return glyph;
}

inline constexpr std::uint16_t kCodeOfA = 0xB0A1; // 啊

} // namespace tavelin::testing
