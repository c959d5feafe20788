// The examples that table's and flash's --help and docs/flash-image.md show, run as written (from a
// folder holding the sources and the read-back image they name): an example that fails is a broken promise.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli_run.h"
#include "commands.h"
#include "text/code_page_936.h"

namespace tavelin::cli {
namespace {

using testing::RunCli;
using testing::TempFolder;

std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The "tavelin-cli ..." lines of a document's code blocks.
std::vector<std::string> DocumentExamples(const std::filesystem::path &path) {
    std::ifstream in(path);
    std::vector<std::string> examples;
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("```"))
            inBlock = !inBlock;
        else if (inBlock && line.starts_with("tavelin-cli "))
            examples.push_back(line);
    }
    return examples;
}

TEST(Examples, TableAndFlashExamplesRunAsWritten) {
    std::vector<std::string> examples;
    for (const CommandSpec *command : {&kTableCommand, &kFlashCommand})
        examples.insert(examples.end(), command->examples.begin(), command->examples.end());
    const auto documented = DocumentExamples(std::filesystem::path(TAVELIN_SOURCE_DIR) / "docs" / "flash-image.md");
    ASSERT_FALSE(documented.empty());
    examples.insert(examples.end(), documented.begin(), documented.end());

    TempFolder work;
    std::filesystem::create_directories(work.path() / "src");
    std::filesystem::create_directories(work.path() / "legacy");
    std::ofstream(work.path() / "src" / "ui.c") << "const char *t = \"温度 25.3V\";\n";
    std::ofstream(work.path() / "legacy" / "old.c") << "const char *t = \"" + *Utf8ToGbk("电压") + "\";\n";
    const auto home = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    for (const std::string &example : examples) {
        SCOPED_TRACE(example);
        std::vector<std::string> words = Words(example);
        ASSERT_GE(words.size(), 2u);
        words.erase(words.begin()); // tavelin-cli
        // The read-back image that --info checks is an image an earlier example made.
        if (words.size() == 3 && words[1] == "--info" && !std::filesystem::exists(words[2]))
            std::filesystem::copy_file("font.bin", words[2]);
        const auto run = RunCli(words);
        EXPECT_EQ(run.status, kExitOk) << run.err;
    }
    std::filesystem::current_path(home);
    EXPECT_LE(std::filesystem::file_size(work.path() / "w25q16.bin"), 2u * 1024 * 1024);
}

} // namespace
} // namespace tavelin::cli
