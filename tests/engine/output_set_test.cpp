// The files of one run: same-file refusals, all-or-nothing replacement, and inputs read with limits.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "font_fixture.h"
#include "io/input_file.h"
#include "io/output_set.h"

namespace tavelin {
namespace {

using testing::ReadWholeFile;
using testing::TempFolder;

// The stream is a temporary destroyed at the end of the statement, so the bytes are flushed and
// the file closed before the caller's next line reads or replaces it. An existing file is emptied
// first.
void Write(const std::filesystem::path &path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Files left in a folder besides the ones named: temporary files that were not cleaned up.
std::size_t EntriesIn(const std::filesystem::path &folder) {
    // Counts the direct entries of every kind, folders and symbolic links included, and does not
    // go down into subfolders. SetUp alone therefore accounts for four: sub, s.c, link.c and
    // dangling.c.
    return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}

class OutputSetTest : public ::testing::Test {
protected:
    // The link targets are relative, so they resolve against the folder that holds the link. new.c
    // is deliberately not made, which leaves dangling.c pointing at nothing; a test that adds an
    // entry here shifts the counts the other tests expect.
    void SetUp() override {
        std::filesystem::create_directory(folder.path() / "sub");
        Write(folder.path() / "s.c", "source");
        std::filesystem::create_symlink("s.c", folder.path() / "link.c");
        std::filesystem::create_symlink("new.c", folder.path() / "dangling.c");
    }
    // Joins without normalising, so ".." and "./" reach OutputSet as written and comparing the
    // paths as text would not find the clashes.
    std::filesystem::path at(std::string_view name) const { return folder.path() / name; }
    TempFolder folder;
};

TEST_F(OutputSetTest, PathsThatNameOneFileClash) {
    struct Case {
        std::string_view input; // empty: two outputs
        std::string_view first, second;
        bool clash;
    } const cases[] = {
        {"s.c", "s.c", "", true},            // the output is the input
        {"s.c", "link.c", "", true},         // through a symbolic link
        {"s.c", "sub/../s.c", "", true},     // through ..
        {"", "new.c", "sub/../new.c", true}, // two outputs, neither there yet
        {"", "dangling.c", "new.c", true},   // a dangling link and the file it will make
        {"", "s.c", "./link.c", true},       // two outputs, one file
        {"s.c", "sub/s.c", "", false},       // same name, other folder
        {"", "new.c", "new.h", false},
    };
    for (const Case &c : cases) {
        // A fresh set for each case, otherwise the paths of earlier rows would clash with later
        // ones.
        OutputSet set;
        if (!c.input.empty()) {
            set.AddInput("--from", at(c.input));
            set.AddOutput("-o", at(c.first));
        } else {
            set.AddOutput("-o", at(c.first));
            set.AddOutput("--header", at(c.second));
        }
        const auto clash = set.Clash();
        EXPECT_EQ(clash.has_value(), c.clash) << c.input << " " << c.first << " " << c.second;
        // Two outputs must both be named by their options in the message, while a clash with the
        // input is checked for the input's option alone. The space after each option keeps it from
        // matching inside a longer word.
        if (clash && c.input.empty()) {
            EXPECT_NE(clash->find("-o "), std::string::npos) << *clash;
            EXPECT_NE(clash->find("--header "), std::string::npos) << *clash;
        } else if (clash) {
            EXPECT_NE(clash->find("--from "), std::string::npos) << *clash;
        }
    }
}

TEST_F(OutputSetTest, OneFileThatCannotBeWrittenReplacesNone) {
    Write(at("table.c"), "old table");
    Write(at("table.h"), "old header");
    OutputSet set;
    const std::size_t table = set.AddOutput("-o", at("table.c"));
    const std::size_t header = set.AddOutput("--header", at("table.h"));
    // The folder "missing" does not exist, so no file can be created in it. It is added last,
    // after two outputs that could have been replaced.
    const std::size_t last = set.AddOutput("--index-file", at("missing/index.c"));
    set.Write(table, "new table");
    set.Write(header, "new header");
    set.Write(last, "index");
    const OutputSet::Outcome outcome = set.Commit();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.path, at("missing/index.c").string());
    EXPECT_EQ(ReadWholeFile(at("table.c")), "old table");
    EXPECT_EQ(ReadWholeFile(at("table.h")), "old header");
    // Six is the four entries of SetUp plus table.c and table.h.
    EXPECT_EQ(EntriesIn(folder.path()), 6u) << "a temporary file was left behind";
}

// The last rename fails (its file became a folder after every file was written): the files renamed
// before it are put back, the old one with its bytes and the new one gone.
TEST_F(OutputSetTest, ARenameThatFailsPutsBackTheFilesRenamedBeforeIt) {
    Write(at("table.c"), "old table");
    OutputSet set;
    set.Write(set.AddOutput("-o", at("table.c")), "new table");
    set.Write(set.AddOutput("--header", at("new.h")), "new header");
    set.Write(set.AddOutput("--index-file", at("index.c")), "index");
    // Finish has to succeed while index.c is still free, so that the failure comes from the
    // renaming in Commit and not from writing the bytes.
    ASSERT_TRUE(set.Finish().ok);
    std::filesystem::create_directory(at("index.c"));
    // With a file inside, the folder can neither be replaced by renaming a file onto it nor be
    // removed as an empty folder.
    Write(at("index.c/kept"), "");
    const OutputSet::Outcome outcome = set.Commit();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.path, at("index.c").string());
    EXPECT_EQ(ReadWholeFile(at("table.c")), "old table");
    EXPECT_FALSE(std::filesystem::exists(at("new.h")));
    // The four entries of SetUp, table.c and the folder index.c make six; "kept" lies one level
    // down and is not counted.
    EXPECT_EQ(EntriesIn(folder.path()), 6u) << "a temporary file or a kept old one was left behind";
}

TEST_F(OutputSetTest, AllReplacedTogether) {
    Write(at("image.bin"), "old");
    OutputSet set;
    const std::size_t image = set.AddOutput("-o", at("image.bin"));
    set.AddOutput("--header", at("sub/image.h")); // never written: an empty file
    set.Write(image, "new image");
    ASSERT_TRUE(set.Commit().ok);
    EXPECT_EQ(ReadWholeFile(at("image.bin")), "new image");
    // The four entries of SetUp plus image.bin; sub/image.h is inside sub and does not count here.
    EXPECT_EQ(EntriesIn(folder.path()), 5u) << "the old bytes' second name was left behind";
    EXPECT_TRUE(std::filesystem::is_regular_file(at("sub/image.h")));
    EXPECT_EQ(std::filesystem::file_size(at("sub/image.h")), 0u);
}

// Each link leads to the other, so following them never reaches a file. Commit has to fail without
// putting a regular file in the link's place; is_symlink looks at the link itself and so can still
// be asked about a loop.
TEST_F(OutputSetTest, LoopOfLinksIsRefusedAndStaysALink) {
    std::filesystem::create_symlink("loop-b", at("loop-a"));
    std::filesystem::create_symlink("loop-a", at("loop-b"));
    OutputSet set;
    set.Write(set.AddOutput("-o", at("loop-a")), "bytes");
    EXPECT_FALSE(set.Commit().ok);
    EXPECT_TRUE(std::filesystem::is_symlink(at("loop-a")));
}

TEST(InputFile, OnlyRegularFilesWithinTheLimit) {
    TempFolder folder;
    const auto path = [&](std::string_view name) { return folder.path() / name; };
    std::filesystem::create_directory(path("d"));
    // A plain open of a fifo for reading waits for a writer, and none comes here, so a reader that
    // opened it that way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    Write(path("small"), "0x12, 0x34");
    // One byte over the limit of 16 passed below; "small" has 10 bytes.
    Write(path("large"), std::string(17, '{'));
    struct Case {
        std::string_view name;
        std::string_view error; // empty: read
    } const cases[] = {
        {"small", ""},
        {"d", "d is a folder, not a file"},
        {"fifo", "fifo is not a regular file"},
        {"large", "large is larger than 16 bytes, the limit of a test text"},
        {"absent", "cannot read"},
    };
    for (const Case &c : cases) {
        std::string error;
        // The second member of the limit is the name the error message gives to the kind of text,
        // as the row for "large" shows.
        const auto bytes = ReadInputFile(path(c.name), {16, "a test text"}, error);
        EXPECT_EQ(bytes.has_value(), c.error.empty()) << c.name;
        if (bytes)
            EXPECT_EQ(*bytes, ReadWholeFile(path(c.name)));
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

} // namespace
} // namespace tavelin
