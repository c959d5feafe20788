// tavelin-cli render: a string on a simulated display, written as PNG or PBM.
#include <gtest/gtest.h>

#include <fstream>

#include "cli_run.h"
#include "display/display_image.h"
#include "display/display_page.h"

namespace tavelin {
namespace {

using testing::CliRun;
using testing::ReadWholeFile;
using testing::RunCli;
using testing::TempFolder;

// Both helpers read the same fonts folder, page() through the library and render() through the
// command line, so the library's page can serve as the expected result for the file the program
// writes.
class Render : public ::testing::Test {
protected:
    void SetUp() override {
        // The two Chinese glyphs take 32 bytes each, a 16 by 16 cell. The ASCII file has 16 bytes
        // per character and stays blank except for 'A'.
        std::vector<std::uint8_t> zhong(32), wen(32), letter(std::size_t(kAsciiRecordCount) * 16, 0);
        for (int k = 0; k < 32; ++k)
            zhong[std::size_t(k)] = std::uint8_t(0x5A + 7 * k), wen[std::size_t(k)] = std::uint8_t(0xC3 ^ (11 * k));
        // Records start at the space, 0x20, so 'A' (0x41) is record 33 and fills bytes 528 to 543
        // with 0x81 to 0x90.
        for (int k = 0; k < 16; ++k)
            letter[std::size_t(('A' - 0x20) * 16 + k)] = std::uint8_t(0x81 + k);
        // 0xD6D0 is 中 and 0xCEC4 is 文. No other double-byte character is put in this font, which
        // the missing-character test relies on.
        testing::WriteFontFile(SelectFont(1, fonts.path()).fontPath, 32, {{0xD6D0, zhong}, {0xCEC4, wen}});
        std::ofstream(fonts.path() / "asc16", std::ios::binary)
            .write(reinterpret_cast<const char *>(letter.data()), std::streamsize(letter.size()));
    }
    DisplayPage page(std::string_view text, const DisplayOptions &options) {
        GlyphSourceOptions source;
        source.fontDir = fonts.path();
        return RenderDisplayPage(GlyphSource(source), text, options);
    }
    CliRun render(std::vector<std::string> args) {
        args.insert(args.begin(), {"render", "--font-dir", fonts.path().string()});
        return RunCli(args);
    }

    TempFolder fonts, work;
};

TEST_F(Render, WritesTheDisplayAsPbmAndPng) {
    const auto pbm = work.path() / "two.pbm";
    // 中 and A take 16 + 8 of the 32 columns, and the line break puts 文 in the lower 16 rows, so
    // the text just fits.
    const CliRun two = render({"--width", "32", "--height", "32", "-o", pbm.string(), "中A\n文"});
    EXPECT_EQ(two.status, 0) << two.err;
    EXPECT_TRUE(two.out.empty());
    const DisplayPage expected = page("中A\n文", {32, 32});
    EXPECT_EQ(ReadWholeFile(pbm), PbmBytes(expected.pixels));

    const auto png = work.path() / "two.png";
    ASSERT_EQ(render({"--width", "32", "--height", "32", "-o", png.string(), "中A\n文"}).status, 0);
    const auto image = ReadPng(ReadWholeFile(png));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 32);
    ASSERT_EQ(image->height, 32);
    // pixel() takes the row first while at() takes the column first. A set pixel must come out
    // black and a clear one white.
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c)
            ASSERT_EQ(image->at(c, r), (expected.pixels.pixel(r, c) ? Rgb{0, 0, 0} : Rgb{255, 255, 255}))
                << r << "," << c;

    const auto zoomed = work.path() / "zoomed.png";
    ASSERT_EQ(render({"--zoom", "4", "--x", "3", "--y", "5", "-o", zoomed.string(), "中文A"}).status, 0);
    // The command gets no --width or --height here, so the 128 by 64 of the expected page also
    // pins its default size.
    EXPECT_EQ(ReadWholeFile(zoomed), *PngBytes(DisplayImage(page("中文A", {128, 64, 3, 5}).pixels, 4, {})));
    const auto plain = work.path() / "plain";
    // The file name has no extension, so --format alone has to select PBM.
    ASSERT_EQ(render({"--zoom", "4", "--no-grid", "--format", "pbm", "-o", plain.string(), "中"}).status, 0);
    EXPECT_EQ(ReadWholeFile(plain), PbmBytes(page("中", {}).pixels, 4));
}

TEST_F(Render, MissingCharactersAreBoxesNamedOnStandardError) {
    const auto file = work.path() / "s.png";
    const CliRun missing = render({"-o", file.string(), "中😀啰中"});
    EXPECT_EQ(missing.status, 2);
    // Messages follow the order of the text and give different reasons: the first says the input
    // is not a Chinese character, the second that the current font lacks it. 中 is in the font and
    // is not mentioned.
    EXPECT_EQ(missing.err, "tavelin-cli: \"😀\" (U+1F600) is drawn as an empty box: 您输入的字符不是汉字！！！\n"
                           "tavelin-cli: \"啰\" (U+5570) is drawn as an empty box: 当前汉字库中没有这个字符！！！\n");
    // Status 2 still leaves an image, with the boxes drawn in it.
    EXPECT_TRUE(std::filesystem::exists(file));

    // Without the ASCII file, A and B share one message about the file instead of one each, and
    // the status is 1.
    std::filesystem::remove(fonts.path() / "asc16");
    const CliRun noCompanion = render({"-o", file.string(), "AB中"});
    EXPECT_EQ(noCompanion.status, 1);
    EXPECT_EQ(noCompanion.err, "tavelin-cli: the ASCII companion file " + (fonts.path() / "asc16").string() +
                                   " is missing or unreadable: its characters are drawn as empty boxes\n");

    // One 16-pixel cell fills this display, so the second and third characters wrap to rows below
    // it.
    const CliRun overflow = render({"--width", "16", "--height", "16", "-o", file.string(), "中中中"});
    EXPECT_EQ(overflow.status, 2);
    EXPECT_EQ(overflow.err, "tavelin-cli: 2 characters fall below the display and are not drawn\n");

    const CliRun right = render({"--x", "200", "-o", file.string(), "中中"});
    EXPECT_EQ(right.status, 2);
    EXPECT_EQ(right.err, "tavelin-cli: 2 characters fall right of the display and are not drawn\n");
}

TEST_F(Render, BadOptionsAndUnwritableFilesLeaveNothing) {
    const auto file = work.path() / "s.png";
    for (const auto &args : std::vector<std::vector<std::string>>{
             {"中"},
             {"--width", "0", "-o", file.string(), "中"},
             {"--zoom", "33", "-o", file.string(), "中"},
             {"--format", "gif", "-o", file.string(), "中"},
             {"--width", "4096", "--height", "4096", "--zoom", "32", "-o", file.string(), "中"},
             {"-o", file.string()}}) {
        const CliRun run = render(args);
        EXPECT_EQ(run.status, 64) << ::testing::PrintToString(args);
        // Only the 4096 by 4096 case has more than six arguments. At zoom 32 it would be 131072
        // pixels a side, and the message must state the limit.
        if (args.size() > 6) {
            EXPECT_NE(run.err.find("8192 at most"), std::string::npos) << run.err;
        }
        // All cases share this path, so a file left by one of them would also fail those after it.
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    // The folder "no" is never created, so the options are valid and only the writing fails, with
    // a status of its own.
    const CliRun unwritable = render({"-o", (work.path() / "no" / "s.png").string(), "中"});
    EXPECT_EQ(unwritable.status, 73);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos);
}

} // namespace
} // namespace tavelin
