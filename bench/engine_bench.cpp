// The whole GB2312 set through the engine: lookup, five arrangements, ten texts, and the export file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <unistd.h>

#include "glyph_texts/export_file.h"
#include "text/code_page_936.h"
#include "text/utf8.h"

namespace {

using namespace tavelin;

// A 16x16 font file of random records in a temporary folder, and the characters of GB2312.
struct Fixture {
    std::filesystem::path folder;
    FontSelection font;
    std::vector<char32_t> characters;

    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavelin-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        font = SelectFont(1, folder);
        std::vector<char> data(std::size_t(kGb2312CodeCount) * 32);
        std::mt19937 random(7);
        for (char &byte : data)
            byte = char(random());
        std::ofstream(font.fontPath, std::ios::binary).write(data.data(), std::streamsize(data.size()));
        for (int index = 0; index < kGb2312CodeCount; ++index) {
            const std::uint16_t code = CodeOfRecord(index);
            // The first form is the one the fonts carry and the keyboard gives.
            if (const auto forms = Gb2312Characters(code); !forms.empty() && DoubleByteCode(forms.front()))
                characters.push_back(forms.front());
        }
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture &Shared() {
    static Fixture fixture;
    return fixture;
}

std::vector<GlyphRow> FindAll(const FontImage &image, const std::vector<char32_t> &characters) {
    std::vector<GlyphRow> rows;
    rows.reserve(characters.size());
    GlyphRow row;
    for (char32_t ch : characters)
        if (FindGlyph(image, Scheme{}, ch, row) == LookupResult::GlyphFound)
            rows.push_back(row);
    return rows;
}

void AllGb2312Rows(benchmark::State &state) {
    Fixture &fixture = Shared();
    for (auto _ : state) {
        const FontImage image(fixture.font); // read once per batch, as the command line does
        auto rows = FindAll(image, fixture.characters);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["characters"] = double(fixture.characters.size());
}
BENCHMARK(AllGb2312Rows)->Unit(benchmark::kMillisecond);

void AllGb2312ExportFile(benchmark::State &state) {
    Fixture &fixture = Shared();
    const auto rows = FindAll(FontImage(fixture.font), fixture.characters);
    const auto path = fixture.folder / "all.TXT";
    for (auto _ : state) {
        const WriteOutcome written = WriteExportFile(path, ExportAllText(rows, Arrangement::Row));
        benchmark::DoNotOptimize(written);
    }
    state.counters["bytes"] = double(std::filesystem::file_size(path));
}
BENCHMARK(AllGb2312ExportFile)->Unit(benchmark::kMillisecond);

// The window's road: the font file opened and closed for every character.
void AllGb2312RowsReopening(benchmark::State &state) {
    Fixture &fixture = Shared();
    for (auto _ : state) {
        GlyphRow row;
        for (char32_t ch : fixture.characters)
            benchmark::DoNotOptimize(FindGlyph(fixture.font, Scheme{}, ch, row));
    }
}
BENCHMARK(AllGb2312RowsReopening)->Unit(benchmark::kMillisecond);

} // namespace
