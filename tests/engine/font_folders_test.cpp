// Where the font files are looked for: the program's own folder, then the installed folder beside it.
#include <gtest/gtest.h>

#include <fstream>

#include "font/font_folders.h"
#include "font_fixture.h"

namespace tavelin {
namespace {

using testing::TempFolder;

// The installed folder is found by replacing the last part of the program's folder with
// share/tavelin/fonts. Paths are compared part by part, so a ".." left in the result would fail
// here.
TEST(FontFolders, OwnFolderThenInstalledFolder) {
    const std::vector<std::filesystem::path> expected{"/opt/tavelin/bin", "/opt/tavelin/share/tavelin/fonts"};
    EXPECT_EQ(FontFolders("/opt/tavelin/bin"), expected);
    EXPECT_EQ(FontFolders("/usr/bin")[1], std::filesystem::path("/usr/share/tavelin/fonts"));
}

TEST(FontFolders, FirstFolderHoldingTheFileWins) {
    struct Layout {
        const char *name;
        bool inOwn;
        bool inInstalled;
        int expected; // index into the folders searched
    };
    const Layout layouts[] = {
        {"both: the user's own file beside the program", true, true, 0},
        {"installed only", false, true, 1},
        {"own only (a build tree)", true, false, 0},
        {"neither: reported in the program's own folder", false, false, 0},
    };
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.name);
        TempFolder root;
        // Both folders are created in each case, so the cases differ only in which of them holds
        // the file.
        const auto folders = FontFolders(root.path() / "bin");
        for (const auto &folder : folders)
            std::filesystem::create_directories(folder);
        if (layout.inOwn)
            std::ofstream(folders[0] / "hzk16宋") << "x";
        if (layout.inInstalled)
            std::ofstream(folders[1] / "hzk16宋") << "x";
        // When neither folder has the file the answer is still the first one, so a caller has a
        // path to name in its message.
        EXPECT_EQ(FindFontFolder(folders, "hzk16宋"), folders[std::size_t(layout.expected)]);
        EXPECT_EQ(FindFontFolder(folders, "hzk24黑"), folders[0]) << "another file is looked for on its own";
    }
}

TEST(FontFolders, AFolderOfTheFontsNameIsNoFontFile) {
    TempFolder root;
    const auto folders = FontFolders(root.path() / "bin");
    // The first folder has a directory under the font's name. A search that asked only whether the
    // name exists would stop there, but the regular file in the second folder has to win.
    std::filesystem::create_directories(folders[0] / "hzk16宋");
    std::filesystem::create_directories(folders[1]);
    std::ofstream(folders[1] / "hzk16宋") << "x";
    EXPECT_EQ(FindFontFolder(folders, "hzk16宋"), folders[1]);
}

} // namespace
} // namespace tavelin
