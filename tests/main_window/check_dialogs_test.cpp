// "校验字模" and "显示效果预览": opened from the main window's context menus through the dialog service,
// and showing what "tavelin-cli decode" and "render" give for the same settings.
#include <QSpinBox>

#include "array_check_dialog.h"
#include "check/array_check.h"
#include "display/display_image.h"
#include "display_preview_dialog.h"
#include "window_fixture.h"

namespace tavelin::testing {
namespace {

QAction *ActionOf(QWidget *widget, const char *name) {
    for (QAction *action : widget->actions())
        if (action->objectName() == QLatin1String(name))
            return action;
    ADD_FAILURE() << name;
    return nullptr;
}

using CheckMenus = MainWindowTest;

TEST_F(CheckMenus, GlyphListAndDataTextsOpenTheDialogsThroughTheService) {
    findText(QStringLiteral("中文"));
    const GlyphRow wen = EngineRow(fonts, 1, U'文');
    ASSERT_EQ(list()->contextMenuPolicy(), Qt::ActionsContextMenu);

    ActionOf(list(), "CheckArrayAction")->trigger();
    ASSERT_EQ(dialogs.textsOf(Kind::ArrayCheck), QStringList{QString::fromStdString(wen.asmText(Arrangement::Row))});
    EXPECT_EQ(dialogs.arrayCheck.cellSize, 16);
    EXPECT_EQ(dialogs.arrayCheck.arrangement, 0);
    EXPECT_EQ(dialogs.arrayCheck.fontDir, fonts.path());

    auto *text5 = get<QPlainTextEdit>("Text5"); // 上下列排
    ActionOf(text5, "CheckArrayAction")->trigger();
    EXPECT_EQ(dialogs.textsOf(Kind::ArrayCheck).last(), text5->toPlainText());
    EXPECT_EQ(dialogs.arrayCheck.arrangement, 2);

    window->settings().picture.foreColor = Qt::darkGreen;
    ActionOf(list(), "DisplayPreviewAction")->trigger();
    EXPECT_EQ(dialogs.textsOf(Kind::DisplayPreview), QStringList{QStringLiteral("中文")});
    EXPECT_EQ(dialogs.displayPreview.fontIndex, 1);
    EXPECT_EQ(dialogs.displayPreview.foreColor, QColor(Qt::darkGreen));
    EXPECT_EQ(dialogs.displayPreview.backColor, QColor(Qt::white));
}

TEST(ArrayCheckDialogTest, ShowsWhatDecodeAndIdentifyPrint) {
    FontFolder fonts;
    ScriptedDialogService dialogs;
    const Glyph zhong = Glyph::FromRows(16, 16, PatternRecord(32, 2));
    const Layout columns = *LayoutOf(Arrangement::ColumnMsbTop, 16);
    const std::string text = "{" + CDataText(EncodeGlyph(zhong, columns)) + "}";
    ArrayCheckDialog dialog({QString::fromStdString(text), fonts.path(), 16, 2, QFont()}, dialogs);
    EXPECT_EQ(dialog.report(), QString::fromStdString(DecodeArray(text, {16, 16, columns}).report));

    dialog.findChild<QPushButton *>(QStringLiteral("IdentifyButton"))->click();
    const std::string identified = IdentifyArray(text, GlyphIdentifier(fonts.path())).report;
    EXPECT_EQ(dialog.report(), QString::fromStdString(identified));
    EXPECT_TRUE(dialog.report().contains(QStringLiteral("中 D6D0, 16*16宋体, 上下列排")));

    dialog.findChild<QComboBox *>(QStringLiteral("CellChoice"))->setCurrentIndex(2); // 24×24
    EXPECT_EQ(dialog.report(), QStringLiteral("line 1, column 2: 32 bytes from here, not a whole number of 72-byte glyphs"));
    dialog.findChild<QPlainTextEdit *>(QStringLiteral("ArrayText"))->setPlainText(QStringLiteral("DB 1, 300"));
    dialog.decode();
    EXPECT_EQ(dialog.report(), QStringLiteral("line 1, column 7: \"300\" is above 255"));
    EXPECT_TRUE(dialogs.asked.empty());
}

class DisplayPreviewTest : public ::testing::Test {
protected:
    DisplayPage engine(const char *text, DisplayOptions options) {
        GlyphSourceOptions source;
        source.fontDir = fonts.path();
        source.twelveCell = TwelveCell::Native;
        return RenderDisplayPage(GlyphSource(source), text, options);
    }
    FontFolder fonts;
    ScriptedDialogService dialogs;
};

TEST_F(DisplayPreviewTest, DrawsTheTextInThePictureColoursAtEachSize) {
    DisplayPreviewDialog dialog({QStringLiteral("中文啰"), fonts.path(), 1, Qt::red, Qt::blue}, dialogs);
    const DisplayPage expected = engine("中文啰", {128, 64});
    EXPECT_EQ(dialog.page().pixels, expected.pixels);
    ASSERT_EQ(dialog.image().size(), QSize(128 * 4 + 1, 64 * 4 + 1));
    EXPECT_EQ(dialog.image().pixelColor(2, 2), expected.pixels.pixel(0, 0) ? QColor(Qt::red) : QColor(Qt::blue));
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 32; ++c)
            ASSERT_EQ(dialog.image().pixelColor(c * 4 + 2, r * 4 + 2),
                      expected.pixels.pixel(r, c) ? QColor(Qt::red) : QColor(Qt::blue));
    EXPECT_TRUE(dialog.findChild<QLabel *>(QStringLiteral("MissingCharacters"))->text().contains(QStringLiteral("啰")));

    auto *size = dialog.findChild<QComboBox *>(QStringLiteral("DisplaySize"));
    QStringList items;
    for (int k = 0; k < size->count(); ++k)
        items << size->itemText(k);
    EXPECT_EQ(items, (QStringList{QStringLiteral("128×64"), QStringLiteral("128×32"), QStringLiteral("192×64"),
                                  QStringLiteral("240×128"), QStringLiteral("320×240"), QStringLiteral("自定义")}));
    size->setCurrentIndex(4);
    EXPECT_EQ(dialog.page().pixels.width, 320);
    EXPECT_EQ(dialog.page().pixels.height, 240);
    auto *width = dialog.findChild<QSpinBox *>(QStringLiteral("DisplayWidth"));
    EXPECT_FALSE(width->isEnabled());
    size->setCurrentIndex(5);
    ASSERT_TRUE(width->isEnabled());
    width->setValue(24);
    EXPECT_EQ(dialog.page().pixels, engine("中文啰", {24, 240}).pixels) << "wrapped at 24 pixels";
}

TEST_F(DisplayPreviewTest, SavesThePictureAsPng) {
    DisplayPreviewDialog dialog({QStringLiteral("中文"), fonts.path(), 1, Qt::black, Qt::white}, dialogs);
    dialog.findChild<QSpinBox *>(QStringLiteral("DisplayZoom"))->setValue(1);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("screen.png"));
    dialogs.saveFileAnswers.push_back(file);
    dialog.findChild<QPushButton *>(QStringLiteral("SavePngButton"))->click();
    const auto image = ReadPng(ReadWholeFile(file.toStdString()));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 128);
    for (int r = 0; r < 64; ++r)
        for (int c = 0; c < 128; ++c)
            ASSERT_EQ(image->at(c, r), (dialog.page().pixels.pixel(r, c) ? Rgb{0, 0, 0} : Rgb{255, 255, 255}));

    dialogs.saveFileAnswers.push_back(folder.filePath(QStringLiteral("no/such/folder.png")));
    dialog.findChild<QPushButton *>(QStringLiteral("SavePngButton"))->click();
    EXPECT_EQ(dialogs.textsOf(Kind::Error).size(), 1);
}

} // namespace
} // namespace tavelin::testing
