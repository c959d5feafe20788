// The LVGL outputs' options: what they refuse (nothing written, an old file kept) and the examples of
// --help as they run. The fonts themselves are checked in the real LVGL (tests/interop/lvgl).
#include <gtest/gtest.h>

#include <fstream>

#include "cli_run.h"
#include "cli_support.h"

namespace tavelin {
namespace {

using testing::ReadWholeFile;
using testing::RunCli;
using testing::TempFolder;

// Each refusal must be a usage error whose message holds the expected words, and must leave the
// outputs as they were.
TEST(LvglOptions, RefusedWithAReasonAndNothingWritten) {
    TempFolder work;
    const std::string out = (work.path() / "out").string();
    // A stem, not a file: the cases add .h, .c and _lvgl.c to it.
    const std::string reader = (work.path() / "r").string();
    struct Case {
        const char *name;
        std::vector<std::string> args;
        std::string message;
    };
    // The first case has no -o on purpose, since that is the fault it tests; the others name out,
    // whose old text must survive.
    const Case cases[] = {
        {"binary font to standard output", {"table", "--format", "lvgl-bin", "中"}, "--format lvgl-bin needs -o FILE"},
        {"crop for another format",
         {"table", "--format", "c", "--lvgl-crop", "-o", out, "中"},
         "--lvgl-crop goes with"},
        {"flash font without the bridge",
         {"flash", "-o", out, "--font", "1", "--header", reader + ".h", "--source", reader + ".c", "--lvgl"},
         "--lvgl needs --bridge"},
        {"flash font without the reader", {"flash", "-o", out, "--font", "1", "--bridge", "--lvgl"}, "--lvgl needs"},
        {"flash font in a controller layout",
         {"flash", "-o", out, "--font", "1", "--bridge", "--preset", "ssd1306", "--header", reader + ".h", "--source",
          reader + ".c", "--lvgl"},
         "font files' own layout"},
        {"flash font file without --lvgl",
         {"flash", "-o", out, "--font", "1", "--lvgl-source", reader + "_lvgl.c"},
         "go with --lvgl"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the command starts.
        std::ofstream(out) << "old";
        const auto run = RunCli(c.args);
        EXPECT_EQ(run.status, cli::kExitUsage);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(ReadWholeFile(out), "old");
        EXPECT_FALSE(std::filesystem::exists(reader + ".c"));
        // The last case asks for this file by name. The others that give --source would get it
        // from that name, as font_flash.c gives font_flash_lvgl.c in the next test.
        EXPECT_FALSE(std::filesystem::exists(reader + "_lvgl.c"));
    }
}

// Ink boxes leave out the blank rows and columns of each cell: the cropped font is smaller, in C and in the
// binary file, and the same input gives the same bytes.
TEST(LvglOptions, HelpExamplesRunAndCroppingShrinksTheFont) {
    TempFolder work;
    const auto path = [&](const char *name) { return (work.path() / name).string(); };
    // Wide characters, digits, a point and a letter: their ink fills the cells to very different
    // degrees, which gives cropping something to leave out.
    const std::string text = "温度电压25.3V";
    struct Made {
        std::vector<std::string> args;
        const char *file;
    };
    // Each format is made once with whole cells and once with ink boxes, from the same text, so
    // that only --lvgl-crop tells the two files apart.
    const Made made[] = {
        {{"table", "--format", "lvgl", "--name", "ui_font_16", "-o", path("cell.c"), text}, "cell.c"},
        {{"table", "--format", "lvgl", "--lvgl-crop", "--name", "ui_font_16", "-o", path("ink.c"), text}, "ink.c"},
        {{"table", "--format", "lvgl-bin", "-o", path("cell.bin"), text}, "cell.bin"},
        {{"table", "--format", "lvgl-bin", "--lvgl-crop", "-o", path("ink.bin"), text}, "ink.bin"},
    };
    // The second run writes over the same file, so the first result is read before it. Its status
    // is asserted too: a failed run would leave the first file in place, and the comparison would
    // pass without proving anything.
    for (const Made &m : made) {
        const auto run = RunCli(m.args);
        ASSERT_EQ(run.status, 0) << m.file << ": " << run.err;
        const std::string first = ReadWholeFile(path(m.file));
        ASSERT_EQ(RunCli(m.args).status, 0);
        EXPECT_EQ(ReadWholeFile(path(m.file)), first) << m.file;
    }
    EXPECT_LT(ReadWholeFile(path("ink.bin")).size(), ReadWholeFile(path("cell.bin")).size());
    EXPECT_NE(ReadWholeFile(path("cell.c")).find("const lv_font_t ui_font_16 = {"), std::string::npos);
    // LVGL's binary font opens with a four-byte length, and the name of its first table follows in
    // bytes 4 to 7.
    EXPECT_EQ(ReadWholeFile(path("cell.bin")).substr(4, 4), "head");

    // No --lvgl-source is given, so the command has to find the names itself: font_flash becomes
    // font_flash_lvgl in the files, in the function and, in capitals, in the macro.
    const auto flash = RunCli({"flash", "-o", path("font.bin"), "--font", "1", "--ascii", "16", "--bridge", "--header",
                               path("font_flash.h"), "--source", path("font_flash.c"), "--lvgl"});
    ASSERT_EQ(flash.status, 0) << flash.err;
    EXPECT_NE(ReadWholeFile(path("font_flash_lvgl.c")).find("font_flash_lvgl_create"), std::string::npos);
    EXPECT_NE(ReadWholeFile(path("font_flash_lvgl.h")).find("#define FONT_FLASH_LVGL_READS_PER_GLYPH 13"),
              std::string::npos);
}

} // namespace
} // namespace tavelin
