// The font builder on the Debian fonts the build uses: a whole font file per iteration.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "column24.h"
#include "font_builder.h"

namespace {

using tavelin::fontbuilder::BuildFontFile;
using tavelin::fontbuilder::BuildOptions;

void Build(benchmark::State &state, const BuildOptions &options) {
    // A machine without this font package gets a skipped benchmark with a message, and the other
    // benchmarks still run.
    if (!std::filesystem::exists(options.source)) {
        state.SkipWithError("source font missing");
        return;
    }
    for (auto _ : state) {
        std::string error;
        auto report = BuildFontFile(options, error);
        if (!report) {
            // SkipWithError does not leave the loop by itself, so the return has to follow. The
            // error text is the one BuildFontFile filled in for this iteration.
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(report->fontFile.data());
    }
}

// The two callers that open a .ttc name a face, because a collection holds several; the others
// leave it empty. Fields not set here keep the defaults of BuildOptions.
BuildOptions Options(const char *source, int size, const char *face = "") {
    BuildOptions options;
    options.source = source;
    options.face = face;
    options.size = size;
    return options;
}

void BM_Song24FromNotoSerifCollection(benchmark::State &state) {
    Build(state, Options("/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", 24, "Noto Serif CJK SC"));
}

void BM_Hei24FromNotoSansCollection(benchmark::State &state) {
    Build(state, Options("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 24, "Noto Sans CJK SC"));
}

void BM_Kai24GreyFromTrueType(benchmark::State &state) {
    BuildOptions options = Options("/usr/share/fonts/truetype/arphic-gkai00mp/gkai00mp.ttf", 24);
    // The pixel size is one more than the 24 of the cell, so the two are set separately.
    options.pixelSize = 25;
    options.threshold = 96;
    Build(state, options);
}

void BM_Song16FromCompressedPcf(benchmark::State &state) {
    Build(state, Options("/usr/share/fonts/X11/misc/guob16.pcf.gz", 16));
}

void BM_Traditional16FromPcf(benchmark::State &state) {
    BuildOptions options = Options("/usr/share/fonts/X11/misc/wenquanyi_12pt.pcf", 16);
    options.traditional = true;
    Build(state, options);
}

void BM_Column24Conversion(benchmark::State &state) {
    // A 24x24 glyph takes 24 * 24 / 8 = 72 bytes, so these are 6924 and 1410 whole records. They
    // are made in memory before the loop, so this benchmark needs no installed font.
    const std::string hanzi(6924 * 72, '\x5A');
    const std::string symbols(1410 * 72, '\xA5');
    for (auto _ : state) {
        std::string error;
        auto file = tavelin::fontbuilder::ConvertColumn24(hanzi, symbols, error);
        // The result is dereferenced untested, so the two lengths must remain ones that
        // ConvertColumn24 accepts.
        benchmark::DoNotOptimize(file->data());
    }
}

BENCHMARK(BM_Song24FromNotoSerifCollection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hei24FromNotoSansCollection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kai24GreyFromTrueType)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Song16FromCompressedPcf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Traditional16FromPcf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Column24Conversion)->Unit(benchmark::kMillisecond);

} // namespace
