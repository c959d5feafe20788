// A whole flash image: the six fonts, the three ASCII files and the bridge, from the files to the bytes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <unistd.h>

#include "formats/flash_image.h"

namespace {

using namespace tavelin;

// Six full font files and three ASCII files of random records in a temporary folder.
struct Fixture {
    std::filesystem::path folder;

    Fixture() {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "tavelin-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        std::mt19937 random(7);
        auto write = [&](std::string_view name, std::size_t size) {
            std::vector<char> data(size);
            for (char &byte : data)
                byte = char(random());
            std::ofstream(folder / name, std::ios::binary).write(data.data(), std::streamsize(data.size()));
        };
        // A file holds one record per GB2312 code, so its size follows from the record size in the
        // catalogue.
        for (const FontEntry &entry : kFontCatalogue)
            write(entry.fileName, std::size_t(kGb2312CodeCount) * entry.recordSize);
        for (const AsciiFontEntry &entry : kAsciiCatalogue)
            write(entry.fileName, std::size_t(kAsciiRecordCount) * entry.recordSize());
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

void WholeImage(benchmark::State &state, Layout layout) {
    // Both layouts share this one fixture. It is built on the first call, before the timed loop,
    // and its folder is removed when the program ends.
    static Fixture fixture;
    for (auto _ : state) {
        std::vector<FlashSectionData> sections;
        // A new GlyphSource for each font in each iteration keeps the reading of the files inside
        // the measured time. The section data is dereferenced untested, which relies on the
        // fixture having written a file for each catalogue entry.
        for (int font = 0; font < int(kFontCatalogue.size()); ++font)
            sections.push_back(*MakeHanziSection(GlyphSource({font, fixture.folder, TwelveCell::Native, {}, {}, 0, {}}),
                                                 FlashZones::All, layout)
                                    .data);
        for (const AsciiFontEntry &entry : kAsciiCatalogue)
            sections.push_back(*MakeAsciiSection(entry, fixture.folder, layout).data);
        sections.push_back(MakeBridgeSection(FlashZones::All));
        const FlashImage image = AssembleFlashImage(sections, {0, 4096});
        benchmark::DoNotOptimize(image.bytes.data());
        state.counters["bytes"] = double(image.bytes.size());
    }
}

void FileLayout(benchmark::State &state) {
    WholeImage(state, kRowLayout);
}
void Ssd1306Layout(benchmark::State &state) {
    // The preset is dereferenced untested, so its name must stay in the list that FindLayoutPreset
    // searches.
    WholeImage(state, FindLayoutPreset("ssd1306")->layout);
}

} // namespace

BENCHMARK(FileLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(Ssd1306Layout)->Unit(benchmark::kMillisecond);
