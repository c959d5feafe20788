// The examples that every command's --help and the README and docs/ show, run as written by bash in a
// scratch folder holding the files they name, with the built program and fonts on the PATH: an example
// that fails is a broken promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "cli_run.h"
#include "commands.h"
#include "glyph_texts/arrangements.h"
#include "text/code_page_936.h"

namespace tavelin::cli {
namespace {

using testing::RunProgram;
using testing::TempFolder;

// A word of four or more capitals, or one before a file suffix: FONTFILE, IMAGE.bin (not CJK or SC).
bool NamesAPlaceholder(const std::string &line) {
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        const std::string stem = word.substr(0, word.find('.'));
        if (stem.size() >= 4 && std::ranges::all_of(stem, [](char c) { return c >= 'A' && c <= 'Z'; }))
            return true;
    }
    return false;
}

// The command lines of a document's code blocks that call tavelin-cli ("$ " prompts dropped, "\" lines
// joined); synopses, which show options in [ ], end in "..." or name a FILE or an IMAGE.bin, are no examples.
std::vector<std::string> DocumentExamples(const std::filesystem::path &path) {
    std::ifstream in(path);
    std::vector<std::string> examples;
    bool inBlock = false;
    std::string example;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("```")) {
            inBlock = !inBlock;
            continue;
        }
        if (!example.empty()) {
            example += " " + line;
        } else if (inBlock && (line.starts_with("tavelin-cli ") || line.starts_with("$ tavelin-cli "))) {
            example = line.substr(line.find("tavelin-cli"));
        }
        if (example.empty() || example.ends_with("\\")) {
            if (!example.empty())
                example.pop_back();
            continue;
        }
        if (example.find('[') == std::string::npos && example.find("...") == std::string::npos &&
            !NamesAPlaceholder(example))
            examples.push_back(example);
        example.clear();
    }
    return examples;
}

// The font files an example reads that this machine lacks (system fonts not installed, or the shared
// test copies absent): the words after mkfont's --source and --symbols and after --fallback, and any /usr/ path.
std::vector<std::string> MissingFonts(const std::string &example, const std::filesystem::path &folder) {
    std::istringstream in(example);
    std::vector<std::string> missing;
    const bool mkfont = example.find(" mkfont ") != std::string::npos;
    std::string previous;
    for (std::string word; in >> word; previous = word)
        if ((word.starts_with("/usr/") || previous == "--fallback" ||
             (mkfont && (previous == "--source" || previous == "--symbols"))) &&
            !std::filesystem::exists(folder / std::filesystem::u8path(word)))
            missing.push_back(word);
    return missing;
}

// The files the examples name, made in folder: sources and strings to read, arrays to decode, and the
// font files mkfont's examples convert (links to the system's or the shared test copies, when present).
void MakeInputs(const std::filesystem::path &folder, const std::filesystem::path &bin) {
    for (const char *sub : {"src", "legacy", "po"})
        std::filesystem::create_directories(folder / sub);
    std::ofstream(folder / "src" / "ui.c") << "const char *t = \"温度 25.3V\";\n";
    std::ofstream(folder / "src" / "ui_strings.c") << "const char *heat = \"加热\";\n";
    std::ofstream(folder / "src" / "menu.c") << "const char *menu = \"设置\";\n";
    std::ofstream(folder / "legacy" / "old.c") << "const char *t = \"" + *Utf8ToGbk("电压") + "\";\n";
    std::ofstream(folder / "po" / "zh_CN.po") << "msgid \"Settings\"\nmsgstr \"设置\"\n";
    std::ofstream(folder / "strings.json") << R"({"menu": {"items": ["设置", "温度"]}})" << '\n';
    std::ofstream(folder / "limits.json") << R"({"menu*": "64x12"})" << '\n';
    std::ofstream(folder / "strings.txt") << "温度电压\n";

    // 啊 of the built 16x16 font as its record stands (横排), pasted as C and as assembler.
    const std::string font = testing::ReadWholeFile(bin / std::filesystem::u8path("hzk16宋"));
    ASSERT_GE(font.size(), 1411u * 32);
    const std::string record = font.substr(1410 * 32, 32);
    const std::string bytes = CDataText(std::vector<std::uint8_t>(record.begin(), record.end()));
    std::ofstream(folder / "table.c") << "const unsigned char ah[32] = {" << bytes << "};\n";
    std::ofstream(folder / "clip.txt") << bytes << '\n';
    std::ofstream(folder / "glyph.asm") << "glyph: DB " << bytes << '\n';

    const std::filesystem::path noto = "/usr/share/fonts/opentype/noto";
    for (const char *name : {"NotoSerifCJK-Regular.ttc", "NotoSansCJK-Regular.ttc"})
        if (std::filesystem::exists(noto / name))
            std::filesystem::create_symlink(noto / name, folder / name);
    const std::filesystem::path column24 =
        std::filesystem::path(TAVELIN_SOURCE_DIR) / "../shared/testdata/real-hzk/column24";
    if (std::filesystem::exists(column24 / "HZK24K")) {
        std::filesystem::create_symlink(column24 / "HZK24K", folder / "HZK24S"); // any column-wise 24x24 file
        std::filesystem::create_symlink(column24 / "HZK24T", folder / "HZK24T");
    }
}

TEST(Examples, EveryHelpAndDocumentExampleRunsAsWritten) {
    const std::filesystem::path bin = std::filesystem::path(TAVELIN_CLI).parent_path();
    if (!std::filesystem::exists(bin / "asc16"))
        GTEST_SKIP() << "the font files are missing: build the target tavelin_fonts";
    std::vector<std::string> examples;
    for (const Command &command : Commands())
        examples.insert(examples.end(), command.spec.examples.begin(), command.spec.examples.end());
    const std::filesystem::path source(TAVELIN_SOURCE_DIR);
    std::size_t documented = 0;
    for (const auto &document : {source / "README.md", source / "docs" / "flash-image.md", source / "docs" / "fonts.md",
                                 source / "docs" / "layouts.md"}) {
        const auto found = DocumentExamples(document);
        documented += found.size();
        examples.insert(examples.end(), found.begin(), found.end());
    }
    ASSERT_GE(documented, 10u);

    TempFolder work;
    MakeInputs(work.path(), bin);
    // xclip stands for the clipboard: the pasted array of clip.txt.
    const std::string prelude = "cd " + testing::ShellQuote(work.path().string()) +
                                " && export PATH=" + testing::ShellQuote(bin.string()) +
                                ":\"$PATH\" && xclip() { cat clip.txt; } && ";
    for (const std::string &example : examples) {
        SCOPED_TRACE(example);
        if (const auto missing = MissingFonts(example, work.path()); !missing.empty()) {
            std::cout << "not run, " << missing.front() << " is not installed: " << example << '\n';
            continue;
        }
        // The read-back image that --info checks is an image an earlier example made.
        if (example.starts_with("tavelin-cli flash --info ") && !std::filesystem::exists(work.path() / "readback.bin"))
            std::filesystem::copy_file(work.path() / "font.bin", work.path() / "readback.bin");
        const auto run = RunProgram("/bin/bash", {"-c", prelude + example});
        // check's 2 is its verdict (some string does not fit), not a failure to run.
        const bool verdict = example.starts_with("tavelin-cli check ") && run.status == kExitSkipped;
        EXPECT_TRUE(run.status == kExitOk || verdict) << run.status << ": " << run.err;
    }
    EXPECT_LE(std::filesystem::file_size(work.path() / "w25q16.bin"), 2u * 1024 * 1024);
}

} // namespace
} // namespace tavelin::cli
