// Checking arrays and previewing displays: identifying a glyph against the six fonts in every layout,
// and laying a screen of text out.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <unistd.h>

#include "check/glyph_identify.h"
#include "display/display_page.h"
#include "font/ascii_font.h"

namespace {

using namespace tavelin;

// The six font files and the three ASCII companions, of random records, in a temporary folder.
struct Fonts {
    std::filesystem::path folder;

    Fonts() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavelin-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        std::mt19937 random(15);
        const auto write = [&](const std::filesystem::path &path, std::size_t size) {
            std::vector<char> data(size);
            for (char &byte : data)
                byte = char(random());
            std::ofstream(path, std::ios::binary).write(data.data(), std::streamsize(data.size()));
        };
        for (int index = 0; index < int(kFontCatalogue.size()); ++index)
            write(SelectFont(index, folder).fontPath, std::size_t(kGb2312CodeCount) * kFontCatalogue[index].recordSize);
        for (const AsciiFontEntry &entry : kAsciiCatalogue)
            write(folder / entry.fileName, std::size_t(kAsciiRecordCount * entry.recordSize()));
    }
    ~Fonts() { std::filesystem::remove_all(folder); }
};

Fonts &SharedFonts() {
    static Fonts fonts;
    return fonts;
}

// The 32 bytes of 中 in the 16x16 Song font, as a column-wise firmware array has them.
std::vector<std::uint8_t> ColumnWiseZhong() {
    GlyphSourceOptions options;
    options.fontDir = SharedFonts().folder;
    Glyph glyph;
    GlyphSource(options).Find(U'中', glyph);
    return EncodeGlyph(glyph, {Scan::Columns, BitOrder::MsbFirst, Ink::Positive});
}

// One press of "识别" or one "decode --identify": the six fonts and the companions read and hashed, then
// the glyph looked up in every cell and layout.
void BM_ReadFontsAndIdentify(benchmark::State &state) {
    const auto bytes = ColumnWiseZhong();
    for (auto _ : state) {
        const GlyphIdentifier identifier(SharedFonts().folder);
        const auto matches = identifier.Identify(bytes);
        if (matches.empty())
            state.SkipWithError("中 not found");
        benchmark::DoNotOptimize(matches);
    }
}
BENCHMARK(BM_ReadFontsAndIdentify)->Unit(benchmark::kMillisecond);

// Each further glyph of a table once the fonts are read.
void BM_IdentifyOneGlyph(benchmark::State &state) {
    const auto bytes = ColumnWiseZhong();
    const GlyphIdentifier identifier(SharedFonts().folder);
    for (auto _ : state)
        benchmark::DoNotOptimize(identifier.Identify(bytes));
}
BENCHMARK(BM_IdentifyOneGlyph)->Unit(benchmark::kMicrosecond);

// A 320x240 display filled with 16x16 hanzi and ASCII (300 glyphs and more), fonts read once.
void BM_Render320x240(benchmark::State &state) {
    GlyphSourceOptions options;
    options.fontDir = SharedFonts().folder;
    const GlyphSource source(options);
    std::string text;
    while (text.size() < 2000)
        text += "温度 25.3C 湿度 60% 电压 3.3V 电流 0.5A 汉字点阵显示效果预览 ";
    for (auto _ : state) {
        const DisplayPage page = RenderDisplayPage(source, text, {320, 240});
        benchmark::DoNotOptimize(page.pixels.rows.data());
    }
}
BENCHMARK(BM_Render320x240)->Unit(benchmark::kMillisecond);

} // namespace
