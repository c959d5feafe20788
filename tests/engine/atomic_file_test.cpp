// The atomic file writer on every kind of target: regular files, links, devices, FIFOs, folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "font_fixture.h"
#include "io/atomic_file.h"

namespace tavelin {
namespace {

using testing::ReadWholeFile;
using testing::TempFolder;

// Directory iteration has no fixed order, so the names are sorted to let tests compare whole
// lists. Names starting with a dot are listed as well, which makes the writer's temporary files
// visible here.
std::vector<std::string> Names(const std::filesystem::path &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

TEST(AtomicFile, TheTemporaryFileIsNamedAfterItsFileAndGoesAway) {
    TempFolder folder;
    {
        // The inner scope matters: the folder must be looked at once while the writer is alive and
        // again after its destructor has run.
        AtomicFile file(folder.path() / "glyphs.txt");
        file.Write("part");
        const auto names = Names(folder.path());
        ASSERT_EQ(names.size(), 1u);
        // Finding the prefix at position 0 means the name starts with it. The last six characters
        // vary from run to run, so only their number is checked.
        EXPECT_EQ(names[0].rfind(".glyphs.txt.tavelin-", 0), 0u) << names[0];
        EXPECT_EQ(names[0].size(), std::string(".glyphs.txt.tavelin-XXXXXX").size());
    } // destroyed uncommitted: a failed export leaves nothing
    EXPECT_TRUE(Names(folder.path()).empty());
}

TEST(AtomicFile, ANameOfAnyLegalLengthCanBeWritten) {
    TempFolder folder;
    // The loop stops at 83 characters, 249 bytes, and the "a" makes 250. Adding the leading dot
    // and the 15 bytes of ".tavelin-XXXXXX" to the whole name would give 266, past the usual limit
    // of 255 bytes for a file name, so the temporary name has to be a shortened one.
    std::string name;
    while (name.size() + 3 <= 250)
        name += "字"; // 249 bytes of three-byte characters, the cut must not split one
    name += "a";
    const auto path = folder.path() / name;
    {
        AtomicFile file(path);
        file.Write("x");
        const auto names = Names(folder.path());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_LE(names[0].size(), 60u);
        // The six varying characters are taken from the name itself, so this checks only the fixed
        // part in front of them.
        EXPECT_TRUE(names[0].ends_with(".tavelin-" + names[0].substr(names[0].size() - 6)));
        // 39 bytes are 13 whole three-byte characters. With the dot and the 15-byte ending that
        // makes 55, within the bound of 60.
        EXPECT_EQ(names[0].substr(1, 39), name.substr(0, 39)) << "cut at a character boundary";
        ASSERT_TRUE(file.Commit().ok);
    }
    EXPECT_EQ(ReadWholeFile(path), "x");
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{name});
}

TEST(AtomicFile, ALinkStaysALinkAndItsFileIsReplaced) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "real");
    const auto target = folder.path() / "real" / "glyphs.txt";
    std::ofstream(target) << "old";
    ::chmod(target.c_str(), 0600);
    const auto link = folder.path() / "link.txt";
    // A relative link is resolved from the folder the link is in, not from the working directory.
    // The writer must do the same to reach real/glyphs.txt.
    std::filesystem::create_symlink("real/glyphs.txt", link);
    const auto chain = folder.path() / "chain.txt";
    // Two hops lead to the target, so following just one link would replace link.txt instead of
    // the file.
    std::filesystem::create_symlink(link, chain);

    ASSERT_TRUE(WriteFileAtomically(chain, "new").ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_symlink(chain));
    EXPECT_EQ(ReadWholeFile(target), "new");
    struct stat info {};
    ::stat(target.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Names(folder.path() / "real"), std::vector<std::string>{"glyphs.txt"});

    // A link to a file not yet there makes the file.
    const auto dangling = folder.path() / "dangling.txt";
    std::filesystem::create_symlink("real/made.txt", dangling);
    ASSERT_TRUE(WriteFileAtomically(dangling, "made").ok);
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(ReadWholeFile(folder.path() / "real" / "made.txt"), "made");
}

TEST(AtomicFile, SpecialFilesAreWrittenToNotReplaced) {
    TempFolder folder;
    const auto fifo = folder.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until someone opens it for reading, so the reader needs
    // its own thread and must start first. With a deferred launch it would not run before get(),
    // and the write would wait forever.
    auto reader = std::async(std::launch::async, [&] { return ReadWholeFile(fifo); });
    ASSERT_TRUE(WriteFileAtomically(fifo, "through the pipe").ok);
    EXPECT_EQ(reader.get(), "through the pipe");
    struct stat info {};
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    // A null device node of our own, so that a fault cannot replace the system's /dev/null.
    const auto null = folder.path() / "null";
    if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        EXPECT_TRUE(WriteFileAtomically(null, "gone").ok);
        ASSERT_EQ(::lstat(null.c_str(), &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode));
    }
    EXPECT_EQ(Names(folder.path()).size(), 2u) << "no temporary file beside a special file";

    // Writes to /dev/full fail with ENOSPC, which gives a full disk on demand. The outcome must
    // carry the system's text for that error.
    const WriteOutcome full = WriteFileAtomically("/dev/full", "no room");
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.reason, "No space left on device");
}

TEST(AtomicFile, AFolderIsRefusedBeforeAnythingIsWritten) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "taken");
    AtomicFile file(folder.path() / "taken");
    // Checked while the writer is still alive: a temporary file made by the constructor would show
    // up beside "taken".
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"taken"});
    // Writing to a refused target is allowed and reports nothing here; the reason comes out at
    // Commit().
    file.Write("data");
    const WriteOutcome outcome = file.Commit();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.reason, "Is a directory");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "taken"));
}

} // namespace
} // namespace tavelin
