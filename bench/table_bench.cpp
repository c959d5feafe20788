// Firmware glyph tables: all 6763 hanzi plus ASCII in a layout, as C and as records; and collecting the
// characters of a 10 MB source tree.
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <unistd.h>

#include "formats/glyph_table.h"
#include "text/character_set.h"
#include "text/code_page_936.h"

namespace {

using namespace tavelin;

// Random 16x16 and 24x24 font files and their ASCII companions in a temporary folder; the 6763 hanzi.
struct Fixture {
    std::filesystem::path folder;
    CharacterSet characters;

    Fixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavelin-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        std::mt19937 random(7);
        const auto write = [&](std::string_view name, std::size_t size) {
            std::vector<char> data(size);
            for (char &byte : data)
                byte = char(random() | 1); // no blank glyph
            std::ofstream(folder / name, std::ios::binary).write(data.data(), std::streamsize(data.size()));
        };
        write(kFontCatalogue[1].fileName, std::size_t(kGb2312CodeCount) * 32);
        write(kFontCatalogue[3].fileName, std::size_t(kGb2312CodeCount) * 72);
        for (const AsciiFontEntry &entry : kAsciiCatalogue)
            write(entry.fileName, std::size_t(kAsciiRecordCount) * entry.recordSize());
        for (int zone = 0xB0; zone <= 0xF7; ++zone) {
            for (int position = 0xA1; position <= 0xFE; ++position) {
                const auto forms = Gb2312Characters(std::uint16_t(zone << 8 | position));
                if (!forms.empty())
                    characters.Add(forms.front(), {});
            }
        }
        for (char32_t ch = kFirstAscii; ch <= kLastAscii; ++ch)
            characters.Add(ch, {});
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture &Shared() {
    static Fixture fixture;
    return fixture;
}

// Args: font index, layout (an index into AllLayouts), format.
void BM_TableOfAllHanzi(benchmark::State &state) {
    Fixture &fixture = Shared();
    TableSettings settings;
    settings.font.fontIndex = int(state.range(0));
    settings.font.fontDir = fixture.folder;
    settings.layout = AllLayouts()[std::size_t(state.range(1))];
    settings.format = TableFormat(state.range(2));
    const GlyphSource source(settings.font); // the font files read once, as the window holds them
    std::size_t bytes = 0;
    for (auto _ : state) {
        const TableOutput output = MakeGlyphTable(fixture.characters, settings, source);
        bytes = output.text.size();
        benchmark::DoNotOptimize(output.text.data());
    }
    state.counters["glyphs"] = double(fixture.characters.size());
    state.counters["output_bytes"] = double(bytes);
}
BENCHMARK(BM_TableOfAllHanzi)
    ->ArgsProduct({{1, 3}, {0, 3, 5}, {int(TableFormat::C), int(TableFormat::Bin)}})
    ->Unit(benchmark::kMillisecond);

// 10 MB of C source: comments, code and string literals with hanzi, scanned for their literals' characters.
void BM_ScanSourceTree(benchmark::State &state) {
    std::string source;
    const std::string_view piece = "/* 显示页面 comment */\nstatic const char *label = \"温度 %d.%d℃\"; // 注释\n"
                                   "void show(void) { lcd_print(0, 0, \"电压过高，请检查\"); }\n";
    while (source.size() < 10u << 20)
        source += piece;
    const SourceScanOptions options{SourceEncoding::Utf8, state.range(0) != 0, false};
    for (auto _ : state) {
        CharacterSet set;
        std::string error;
        benchmark::DoNotOptimize(set.AddSource(source, "tree.c", options, error));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(source.size()));
}
BENCHMARK(BM_ScanSourceTree)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
