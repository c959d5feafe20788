// The window over the folders an installed copy searches: each font file from the first folder that
// holds it, today's message when none does.
#include <algorithm>
#include <fstream>

#include "window_fixture.h"

namespace tavelin::testing {
namespace {

TEST_F(MainWindowTest, EachFontFileComesFromTheFirstFolderHoldingIt) {
    // Own folder: only a 16x16 Song file of its own, with another 啊; fonts stands for the installed folder.
    QTemporaryDir ownDir;
    const std::filesystem::path own = ownDir.path().toStdString();
    const std::size_t recordSize = 32;
    std::vector<std::uint8_t> data(std::size_t(kGb2312CodeCount) * recordSize, 0);
    const auto record = PatternRecord(int(recordSize), 99);
    std::ranges::copy(record, data.begin() + std::ptrdiff_t(*RecordIndex(kCodeOfA) * recordSize));
    std::ofstream(own / std::string(kFontCatalogue[1].fileName), std::ios::binary)
        .write(reinterpret_cast<const char *>(data.data()), std::streamsize(data.size()));
    GlyphRow ownA;
    ASSERT_EQ(FindGlyph(SelectFont(1, own), Scheme{}, U'啊', ownA), LookupResult::GlyphFound);
    ASSERT_NE(ownA, EngineRow(fonts, 1, U'啊'));

    window = std::make_unique<MainWindow>(std::vector{own, fonts.path()}, dialogs);
    dialogs.asked.clear();
    findText(QStringLiteral("啊"));
    ASSERT_FALSE(window->glyphList().empty());
    EXPECT_EQ(window->glyphList().back(), ownA) << "the own folder's file wins";
    get<QComboBox>("Combo1")->setCurrentIndex(3);
    findText(QStringLiteral("啊"));
    EXPECT_EQ(window->glyphList().back(), EngineRow(fonts, 3, U'啊')) << "the installed file when the own has none";
    EXPECT_TRUE(dialogs.asked.empty());

    fonts.remove(3);
    findText(QStringLiteral("啊"));
    EXPECT_EQ(dialogs.textsOf(Kind::Error), QStringList{QStringLiteral("当前路径汉字库不存在！！！")});
}

} // namespace
} // namespace tavelin::testing
