// Which font file tavelin-cli reads when it is installed: its own folder first, then
// ../share/tavelin/fonts beside it; --font-dir alone when given. A copy of the program in a
// temporary tree stands for the installed one.
#include <gtest/gtest.h>

#include "cli_run.h"
#include "font/font_catalogue.h"

namespace tavelin {
namespace {

using testing::TempFolder;

enum Marker { kNone = -1, kOwn = 1, kInstalled = 2, kGiven = 3 };

// A 16x16 font file whose 啊 has one ink pixel in its first row, at column marker.
void WriteMarkedFont(const std::filesystem::path &folder, int marker) {
    std::filesystem::create_directories(folder);
    std::vector<std::uint8_t> record(32, 0);
    record[std::size_t(marker / 8)] = std::uint8_t(0x80 >> (marker % 8));
    testing::WriteFontFile(SelectFont(kDefaultFontIndex, folder).fontPath, 32, {{testing::kCodeOfA, record}});
}

// The first line of the picture of a 16x16 glyph inked at column marker of its first row.
std::string FirstLine(int marker) {
    std::string line;
    for (int column = 0; column < 16; ++column)
        line += column == marker ? "■" : "□";
    return line + "\r\n";
}

TEST(FontSearch, OwnFolderThenInstalledFolderAndFontDirAlone) {
    struct Layout {
        const char *name;
        bool inOwn, inInstalled, inGiven, giveFontDir;
        int expected; // the marker of the file read, or kNone when the font is missing
    };
    const Layout layouts[] = {
        {"own folder beats the installed one", true, true, false, false, kOwn},
        {"installed folder when the own one has none", false, true, false, false, kInstalled},
        {"--font-dir wins over both", true, true, true, true, kGiven},
        {"--font-dir is searched alone", true, true, false, true, kNone},
        {"missing everywhere", false, false, false, false, kNone},
    };
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.name);
        TempFolder root;
        const auto bin = root.path() / "usr" / "bin";
        const auto installed = root.path() / "usr" / "share" / "tavelin" / "fonts";
        const auto given = root.path() / "my-fonts";
        for (const auto &folder : {bin, installed, given})
            std::filesystem::create_directories(folder);
        std::filesystem::copy_file(TAVELIN_CLI, bin / "tavelin-cli");
        if (layout.inOwn)
            WriteMarkedFont(bin, kOwn);
        if (layout.inInstalled)
            WriteMarkedFont(installed, kInstalled);
        if (layout.inGiven)
            WriteMarkedFont(given, kGiven);

        std::vector<std::string> args{"picture"};
        if (layout.giveFontDir)
            args.insert(args.end(), {"--font-dir", given.string()});
        args.push_back("啊");
        const auto run = testing::RunProgram((bin / "tavelin-cli").string(), args);
        if (layout.expected != kNone) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out.rfind(FirstLine(layout.expected), 0), 0u) << run.out;
            continue;
        }
        // Today's message with the file's path, then every folder searched, in order.
        EXPECT_EQ(run.status, 1);
        const auto searched = layout.giveFontDir ? std::vector{given} : std::vector{bin, installed};
        const std::string missing = (searched[0] / "hzk16宋").string();
        EXPECT_EQ(run.err.find("当前路径汉字库不存在！！！ 啊 (" + missing + ")\n"), 0u) << run.err;
        std::string list;
        for (const auto &folder : searched)
            list += "\n  " + folder.string();
        EXPECT_NE(run.err.find("hzk16宋 is in none of these folders:" + list + "\n"), std::string::npos) << run.err;
        if (layout.giveFontDir) {
            EXPECT_EQ(run.err.find(installed.string()), std::string::npos);
        }
    }
}

} // namespace
} // namespace tavelin
