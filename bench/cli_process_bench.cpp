// Whole-process figures: tavelin-cli started afresh, as a firmware build starts it, on the font files
// of the program's folder. Wall time from fork to exit, and the peak resident memory of the child.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "font/glyph_lookup.h"
#include "run_process.h"
#include "text/code_page_936.h"
#include "text/utf8.h"

namespace {

using bench::RunOnce;

using namespace tavelin;

// The 6763 hanzi of GB2312 (zones B0..F7), in code order.
const std::string &AllHanzi() {
    static const std::string text = [] {
        std::string utf8;
        for (int index = 0; index < kGb2312CodeCount; ++index) {
            const std::uint16_t code = CodeOfRecord(index);
            if (code < 0xB0A1)
                continue;
            if (const auto forms = Gb2312Characters(code); !forms.empty())
                utf8 += Utf8(forms.front());
        }
        return utf8;
    }();
    return text;
}

void RunFresh(benchmark::State &state, const std::vector<std::string> &args) {
    long peak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        peak = std::max(peak, RunOnce(args));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["peak_MiB"] = double(peak) / 1024.0;
}

const std::string kOutput = (std::filesystem::temp_directory_path() / "tavelin-cli-bench.TXT").string();

// The export file of all 6763 hanzi, 16x16, written with -o: the figure the README gives as whole-process.
void ExportAllHanzi(benchmark::State &state) {
    RunFresh(state, {TAVELIN_CLI, "export", "--font", "1", "-o", kOutput, AllHanzi()});
    state.counters["characters"] = double(CodePoints(AllHanzi()).size());
    std::filesystem::remove(kOutput);
}
BENCHMARK(ExportAllHanzi)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same text on standard output (to /dev/null): the figure without the sync of the file to the disk.
void ExportAllHanziToStandardOutput(benchmark::State &state) {
    RunFresh(state, {TAVELIN_CLI, "export", "--font", "1", AllHanzi()});
}
BENCHMARK(ExportAllHanziToStandardOutput)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same in 24x24 and with the column arrangement.
void ExportAllHanzi24Columns(benchmark::State &state) {
    RunFresh(state, {TAVELIN_CLI, "export", "--font", "3", "--arrangement", "2", "-o", kOutput, AllHanzi()});
    std::filesystem::remove(kOutput);
}
BENCHMARK(ExportAllHanzi24Columns)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One character: what starting the program costs.
void ExportOneCharacter(benchmark::State &state) {
    RunFresh(state, {TAVELIN_CLI, "export", "--font", "1", "-o", kOutput, "中"});
    std::filesystem::remove(kOutput);
}
BENCHMARK(ExportOneCharacter)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A firmware's table of 20 hanzi and 40 characters outside GB2312 (traditional forms, names, symbols),
// without a fallback font (the 40 are reported and nothing is written), then with a PCF fallback read
// in the process, then with an outline fallback drawn by tavelin-mkfont.
const std::string kTableFolder = std::filesystem::path(TAVELIN_CLI).parent_path().string();
const std::string kMixedText = "温度电压电流设置时间日期菜单返回确定取消报警正常"
                               "體鎔堃喆珺銀電腦網絡書記說話應該認識過來時間開門關東車馬鳥魚語讀寫聽買賣"
                               "€←→";
std::vector<std::string> TableArgs(const std::vector<std::string> &fallbacks) {
    std::vector<std::string> args{TAVELIN_CLI, "table", "--font-dir", kTableFolder, "--size", "16"};
    for (const std::string &fallback : fallbacks)
        args.insert(args.end(), {"--fallback", fallback});
    args.push_back(kMixedText);
    return args;
}
void TableWithoutFallback(benchmark::State &state) {
    RunFresh(state, TableArgs({}));
}
BENCHMARK(TableWithoutFallback)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
void TableWithBitmapFallback(benchmark::State &state) {
    RunFresh(state, TableArgs({"/usr/share/fonts/X11/misc/wenquanyi_12pt.pcf"}));
}
BENCHMARK(TableWithBitmapFallback)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
void TableWithOutlineFallback(benchmark::State &state) {
    RunFresh(state, TableArgs({"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"}));
}
BENCHMARK(TableWithOutlineFallback)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
