// Whole-process figure of tavelin-cli check: 10,000 strings in three files (a .po, a JSON table and a C
// source), checked afresh against the 16x16 font of the program's folder, as a firmware build runs it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "font/glyph_lookup.h"
#include "run_process.h"
#include "text/code_page_936.h"
#include "text/utf8.h"

namespace {

using namespace tavelin;

// The counts are for the .po, the JSON table and the C source, in that order, and add up to
// 10,000.
constexpr int kStringsPerFile[] = {3334, 3333, 3333};

// A UI string: two to twelve hanzi, now and then a number with its unit.
std::string UiString(std::mt19937 &random) {
    std::string text;
    const int length = 2 + int(random() % 11);
    for (int i = 0; i < length; ++i) {
        std::uint16_t code = 0;
        std::vector<char32_t> forms;
        // A code without a Unicode form gives an empty list, so codes are drawn until there is a
        // first form to append.
        while (forms.empty()) {
            // Fifteen zones of 94 records come before the hanzi, so the index runs from 1410 to
            // 5164.
            code = CodeOfRecord(int(15 * 94 + random() % 3755)); // the level-1 hanzi
            forms = Gb2312Characters(code);
        }
        text += Utf8(forms.front());
    }
    if (random() % 3 == 0)
        text += " " + std::to_string(random() % 1000) + ".5V";
    return text;
}

// The three files, made once per process in the temporary folder.
const std::vector<std::string> &Files() {
    // The lambda runs on the first call and later calls return the same paths. Check calls this
    // before its timed loop, so writing the files is not measured.
    static const std::vector<std::string> files = [] {
        const auto folder = std::filesystem::temp_directory_path() / "tavelin-check-bench";
        std::filesystem::create_directories(folder);
        // The fixed seed repeats the same strings from run to run. The files draw from it in turn,
        // so changing one count also changes the strings of the files after it.
        std::mt19937 random(25);
        std::ofstream po(folder / "zh_CN.po"), json(folder / "strings.json"), c(folder / "strings.c");
        for (int i = 0; i < kStringsPerFile[0]; ++i)
            po << "msgctxt \"screen" << i % 40 << "\"\nmsgid \"Text " << i << "\"\nmsgstr \"" << UiString(random)
               << "\"\n\n";
        json << "{\n";
        for (int i = 0; i < kStringsPerFile[1]; ++i)
            json << (i ? ",\n" : "") << "  \"menu" << i << "\": {\"title\": \"" << UiString(random) << "\"}";
        json << "\n}\n";
        for (int i = 0; i < kStringsPerFile[2]; ++i)
            c << "const char *const text_" << i << " = \"" << UiString(random) << "\";\n";
        // The streams are locals of the lambda, so they are flushed and closed as it returns,
        // before a child process reads the files.
        return std::vector<std::string>{(folder / "zh_CN.po").string(), (folder / "strings.json").string(),
                                        (folder / "strings.c").string()};
    }();
    return files;
}

long RunOnce(const std::vector<std::string> &args) {
    return bench::RunOnce(args, true);
}

void Check(benchmark::State &state, std::vector<std::string> options) {
    std::vector<std::string> args{TAVELIN_CLI, "check", "--font", "1"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), Files().begin(), Files().end());
    long peak = 0;
    for (auto _ : state) {
        // The clock spans fork to the child's exit; UseManualTime makes the benchmark report this
        // span.
        const auto start = std::chrono::steady_clock::now();
        peak = std::max(peak, RunOnce(args));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // The peak is the highest of all runs, in KiB on Linux, hence the division for MiB.
    state.counters["peak_MiB"] = double(peak) / 1024.0;
    state.counters["strings"] = kStringsPerFile[0] + kStringsPerFile[1] + kStringsPerFile[2];
}

void CheckTenThousandStrings(benchmark::State &state) {
    Check(state, {"--box", "128x16"});
}
BENCHMARK(CheckTenThousandStrings)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void CheckTenThousandStringsWrapped(benchmark::State &state) {
    Check(state, {"--box", "128x32", "--wrap"});
}
BENCHMARK(CheckTenThousandStringsWrapped)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
