// u8g2 draws Tavelin's u8g2 fonts, and the fonts bdfconv makes from Tavelin's BDF, pixel for pixel as
// tavelin-cli render shows the same strings; Tavelin's fonts are no larger than bdfconv's.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "../../cli/cli_run.h"

namespace tavelin::testing {
namespace {

// One line of text to draw; x and top place the upper left corner of the line, in pixels, for both
// programs.
struct DrawCase {
    std::string set; // the font set of the CMake file: f12, f16, f24, all16
    int x = 0, top = 0;
    std::string text;
};

// The tavelin-cli font each set was made from.
const std::map<std::string, int> kSetFonts{{"f12", 0}, {"f16", 1}, {"f24", 3}, {"all16", 1}};

// Each line holds set, x, top and then the text, so "f16 0 10 Hello world" draws "Hello world" at
// 0,10. A file that can't be opened gives an empty list, which the caller's minimum count catches.
std::vector<DrawCase> ReadCases() {
    std::vector<DrawCase> cases;
    std::ifstream file(DRAW_CASES);
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream fields(line);
        DrawCase drawCase;
        fields >> drawCase.set >> drawCase.x >> drawCase.top;
        // Skipping the blanks after top keeps them out of the text; taking the rest of the line
        // keeps the spaces inside it.
        std::getline(fields >> std::ws, drawCase.text);
        cases.push_back(drawCase);
    }
    return cases;
}

// A P4 picture as rows of '#' and '.', for the message when two differ.
std::string Rows(const std::string &pbm) {
    std::istringstream in(pbm);
    std::string magic;
    int width = 0, height = 0;
    in >> magic >> width >> height;
    // Exactly one whitespace byte separates the header from the pixels. Left in the stream, it
    // would shift every row by a byte.
    in.get();
    std::string rows;
    const int rowBytes = (width + 7) / 8;
    // A picture cut short still shows its last partial row, with the lacking bytes as '.', and
    // then the loop ends.
    for (int y = 0; y < height && in; ++y) {
        std::string row(std::size_t(rowBytes), '\0');
        in.read(row.data(), rowBytes);
        for (int x = 0; x < width; ++x)
            rows += (std::uint8_t(row[std::size_t(x / 8)]) >> (7 - x % 8) & 1) ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

// Returns the output even when the run fails, since a fatal assertion can't be used in a function
// that returns a value; the failure is recorded all the same.
std::string U8g2(const std::vector<std::string> &args) {
    const CliRun run = RunProgram(U8G2_DRAW, args);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

TEST(U8g2Interop, DrawnStringsMatchRender) {
    const std::vector<DrawCase> cases = ReadCases();
    // Keeps an absent or emptied case file from passing with nothing drawn.
    ASSERT_GE(cases.size(), 8u);
    TempFolder folder;
    const std::string rendered = (folder.path() / "rendered.pbm").string();
    for (const DrawCase &drawCase : cases) {
        SCOPED_TRACE(drawCase.set + " at " + std::to_string(drawCase.x) + "," + std::to_string(drawCase.top) + ": " +
                     drawCase.text);
        // Checked first because at() below would throw for an unknown set.
        ASSERT_TRUE(kSetFonts.contains(drawCase.set));
        // The 128x64 window is the size of u8g2_draw's display, so the two P4 files can be
        // compared whole, header included.
        const CliRun render = RunCli({"render", "--font", std::to_string(kSetFonts.at(drawCase.set)), "--x",
                                      std::to_string(drawCase.x), "--y", std::to_string(drawCase.top), "--width", "128",
                                      "--height", "64", "-o", rendered, drawCase.text});
        ASSERT_EQ(render.status, 0) << render.err;
        const std::string expected = ReadWholeFile(rendered);
        // The cell's top sits this far above the baseline in Tavelin's font; bdfconv's has the same glyphs.
        const std::string ascent = U8g2({"ascent", "tavelin_" + drawCase.set});
        // Both makers' fonts are drawn with the ascent of Tavelin's, cut before its newline, so
        // they share one baseline.
        for (const std::string maker : {"tavelin_", "bdfconv_"}) {
            const std::string drawn =
                U8g2({maker + drawCase.set, std::to_string(drawCase.x), std::to_string(drawCase.top),
                      ascent.substr(0, ascent.find('\n')), drawCase.text});
            // Compared as a plain condition because the pictures are binary; the message draws
            // them as text instead.
            EXPECT_TRUE(drawn == expected) << maker << " font, u8g2:\n"
                                           << Rows(drawn) << "tavelin-cli render:\n"
                                           << Rows(expected);
        }
    }
}

TEST(U8g2Interop, FontsAreNoLargerThanBdfconvs) {
    for (const auto &[set, font] : kSetFonts) {
        // The size is printed with a newline after it, where stol stops reading.
        const long ours = std::stol(U8g2({"size", "tavelin_" + set}));
        const long theirs = std::stol(U8g2({"size", "bdfconv_" + set}));
        EXPECT_LE(ours, theirs) << set;
        std::printf("%s: Tavelin %ld bytes, bdfconv %ld bytes\n", set.c_str(), ours, theirs);
    }
}

// The README's u8g2 section: its table command run, its C sample compiled against u8g2 as strict C99.
TEST(U8g2Interop, ReadmeSampleBuildsWithTheFontItsCommandMakes) {
    // Collects the table command and the C sample in one pass over the README. Include lines are
    // kept apart from the rest because they must stay outside the function that will wrap the
    // sample.
    std::istringstream readme(ReadWholeFile(README));
    std::string command, includes, body;
    bool inSection = false, inCode = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("## ")) {
            // Each second-level heading decides this anew, so the next one ends the section, while
            // "###" headings don't match and stay inside it.
            inSection = line == "## Using Tavelin's fonts with u8g2";
        } else if (inSection && line.starts_with("tavelin-cli table --format u8g2")) {
            command = line;
        } else if (inSection && line == "```c") {
            // Only a fence marked as C opens a block, and several such blocks in the section are
            // joined into one sample.
            inCode = true;
        } else if (inCode && line == "```") {
            inCode = false;
        } else if (inCode) {
            (line.starts_with("#include") ? includes : body) += line + "\n";
        }
    }
    // If the heading or the command is reworded, the search finds nothing, and these checks fail
    // rather than testing an empty sample.
    ASSERT_FALSE(command.empty());
    ASSERT_NE(body.find("u8g2_DrawUTF8"), std::string::npos);

    TempFolder folder;
    std::vector<std::string> words;
    // The program's name is dropped and the rest split at blanks with no shell quoting, so the
    // README's command can't hold an argument with spaces.
    std::istringstream split(command.substr(std::string("tavelin-cli ").size()));
    for (std::string word; split >> word;)
        words.push_back(word);
    // Running in the temporary folder puts files the command names by relative path where the
    // compiler's include path looks. The old directory is restored before the assertion, which
    // could otherwise leave the test early and later tests in the wrong place.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const CliRun made = RunCli(words);
    std::filesystem::current_path(before);
    ASSERT_EQ(made.status, 0) << made.err;

    // The sample is statements using a variable u8g2, so it gets a function with a local of that
    // name. The unnamed stream is closed at the end of this statement, before the compiler reads
    // the file.
    std::ofstream(folder.path() / "sample.c")
        << includes << "\nvoid sample(u8g2_t *display)\n{\n    u8g2_t u8g2 = *display;\n"
        << body << "    *display = u8g2;\n}\n";
    // Any warning fails the build, in the sample or the generated font; the object is only
    // compiled, not linked or run.
    const CliRun compiled =
        RunProgram(C_COMPILER, {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-c", "-I", U8G2_INCLUDE, "-I",
                                folder.path().string(), "-o", (folder.path() / "sample.o").string(),
                                (folder.path() / "sample.c").string()});
    EXPECT_EQ(compiled.status, 0) << compiled.out << compiled.err;
}

} // namespace
} // namespace tavelin::testing
