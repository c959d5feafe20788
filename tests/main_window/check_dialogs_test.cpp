// "校验字模" and "显示效果预览": opened from the main window's context menus through the dialog service,
// and showing what "tavelin-cli decode" and "render" give for the same settings.
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <fstream>

#include "array_check_dialog.h"
#include "array_check_texts.h"
#include "check/array_check.h"
#include "dialog_settings.h"
#include "display/display_image.h"
#include "display_preview_dialog.h"
#include "font/ascii_font.h"
#include "window_fixture.h"

namespace tavelin::testing {
namespace {

// Compares what the two dialogs show with results computed straight from the engine, so a dialog
// that alters its input, uses other settings or changes the report is noticed. The menu test
// checks the requests recorded by the scripted service, while the later tests build the dialogs
// themselves and drive their controls, found by object name. DisplayPreviewTest supplies the font
// folder, the service and the expected page for the preview tests. Choices made in one dialog
// carry over to the next, so the tests of remembered choices end one dialog before building
// another and clear the settings file last.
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
    // The search leaves 文, the last character found, as the current row, so the list's check
    // action must hand over this row and not 中.
    const GlyphRow wen = EngineRow(fonts, 1, U'文');
    // Triggering an action directly works under any menu policy. Only this policy makes Qt show
    // the widget's actions as its context menu.
    ASSERT_EQ(list()->contextMenuPolicy(), Qt::ActionsContextMenu);

    ActionOf(list(), "CheckArrayAction")->trigger();
    ASSERT_EQ(dialogs.textsOf(Kind::ArrayCheck), QStringList{QString::fromStdString(wen.asmText(Arrangement::Row))});
    EXPECT_EQ(dialogs.arrayCheck.cellSize, 16);
    EXPECT_EQ(dialogs.arrayCheck.arrangement, 0);
    EXPECT_EQ(dialogs.arrayCheck.fontDir, fonts.path());

    // The arrangement sent along belongs to the text box the menu was opened on: position 2 for
    // Text5, against 0 for the list.
    auto *text5 = get<QPlainTextEdit>("Text5"); // 上下列排
    ActionOf(text5, "CheckArrayAction")->trigger();
    // The record still holds the request from the list, so the new one is the last.
    EXPECT_EQ(dialogs.textsOf(Kind::ArrayCheck).last(), text5->toPlainText());
    EXPECT_EQ(dialogs.arrayCheck.arrangement, 2);

    // Changed after the window was built, so the preview must read the picture settings when it
    // opens. The background is left alone and arrives as white.
    window->settings().picture.foreColor = Qt::darkGreen;
    ActionOf(list(), "DisplayPreviewAction")->trigger();
    // The preview gets the characters of all rows, unlike the array check, which took the current
    // row alone.
    EXPECT_EQ(dialogs.textsOf(Kind::DisplayPreview), QStringList{QStringLiteral("中文")});
    EXPECT_EQ(dialogs.displayPreview.fontIndex, 1);
    EXPECT_EQ(dialogs.displayPreview.foreColor, QColor(Qt::darkGreen));
    EXPECT_EQ(dialogs.displayPreview.backColor, QColor(Qt::white));
}

TEST(ArrayCheckDialogTest, ShowsWhatDecodeAndIdentifyPrint) {
    FontFolder fonts;
    ScriptedDialogService dialogs;
    // The same size and seed as the 16×16 record FontFolder writes for 中, so the identifier can
    // find these bytes in the font file.
    const Glyph zhong = Glyph::FromRows(16, 16, PatternRecord(32, 2));
    const Layout columns = *LayoutOf(Arrangement::ColumnMsbTop, 16);
    const std::string text = "{" + CDataText(EncodeGlyph(zhong, columns)) + "}";
    // The 2 is the position of the column layout used for the encoding. With another position the
    // bytes would still decode, but to a different picture.
    ArrayCheckDialog dialog({QString::fromStdString(text), fonts.path(), 16, 2, QFont()}, dialogs);
    // Nothing has been clicked yet: a dialog that is given a text decodes it while it is being
    // built.
    EXPECT_EQ(dialog.report(), ChineseArrayReport(QString::fromStdString(DecodeArray(text, {16, 16, columns}).report)));

    dialog.findChild<QPushButton *>(QStringLiteral("IdentifyButton"))->click();
    const std::string identified = IdentifyArray(text, GlyphIdentifier(fonts.path())).report;
    // The dialog puts a line of its own about the search order before the engine's report, hence a
    // comparison of the end only.
    EXPECT_TRUE(dialog.report().endsWith(ChineseArrayReport(QString::fromStdString(identified))));
    EXPECT_TRUE(dialog.report().contains(QStringLiteral("中 D6D0, 16*16宋体, 上下列排")));
    EXPECT_TRUE(dialog.report().startsWith(QStringLiteral("先按 16×16、"))) << dialog.report().toStdString();

    // Errors and reports in Chinese; the command line's English stays in the engine.
    struct Case {
        const char *text;
        int cell; // position in the cell list
        QString report;
    };
    // Columns count from 1 and point at the first character of the offending value: in "DB 1, 300"
    // the 3 is the seventh character. In the first case the brace is column 1, so the bytes start
    // at column 2, and 32 bytes cannot fill a 24×24 glyph of 24 * 24 / 8 = 72. The last case
    // succeeds: 12 bytes make exactly one glyph of the cell at position 3.
    const Case cases[] = {
        {text.c_str(), 2, QStringLiteral("第 1 行第 2 列：从这里起共 32 字节，不是整数个 72 字节的字模")},
        {"DB 1, 300", 1, QStringLiteral("第 1 行第 7 列：“300”大于 255，不是字节")},
        {"DB 1, -3", 1, QStringLiteral("第 1 行第 7 列：“-3”是负数，不是字节")},
        {"0x01, 1A", 1, QStringLiteral("第 1 行第 7 列：“1A”不是字节（十六进制请写作 0x1A 或 1Ah）")},
        {"// nothing", 1, QStringLiteral("第 1 行第 1 列：文本中没有字节")},
        {"{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}", 3, QStringLiteral("第 1 个字模，第 1 行第 2 列：12 字节")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The same dialog serves all cases, so both the text and the cell are set each time before
        // decoding.
        dialog.findChild<QPlainTextEdit *>(QStringLiteral("ArrayText"))->setPlainText(QString::fromUtf8(c.text));
        dialog.findChild<QComboBox *>(QStringLiteral("CellChoice"))->setCurrentIndex(c.cell);
        dialog.decode();
        // Just the first line is compared, as it carries the error or the heading of the first
        // glyph.
        EXPECT_EQ(dialog.report().section(QLatin1Char('\n'), 0, 0), c.report);
    }
    // Errors belong in the report, so no message box may have been opened through the service.
    EXPECT_TRUE(dialogs.asked.empty());
}

// The 32 bytes built here can be read as two 8×16 glyphs or as one 16×16 glyph. The chosen cell
// has to decide which reading is tried first.
TEST(ArrayCheckDialogTest, IdentifySearchesTheChosenCellAndLayoutFirst) {
    ScriptedDialogService dialogs;
    // Reads a real ASCII font from the source fonts, since FontFolder writes only the files of the
    // Chinese catalogue.
    const AsciiFont ascii(kAsciiCatalogue[1], TAVELIN_FONT_DIR); // asc16
    std::string bytes;
    for (const char32_t ch : {U'A', U'B'}) {
        Glyph glyph;
        ASSERT_EQ(ascii.Find(ch, glyph), LookupResult::GlyphFound);
        // Each 8×16 glyph gives 16 bytes. The comma is put in before the second glyph only, so the
        // list stays well formed.
        bytes += (bytes.empty() ? "" : ", ") + CDataText(EncodeGlyph(glyph, kRowLayout));
    }
    const QString text = QStringLiteral("{%1}").arg(QString::fromStdString(bytes)); // one array of both
    // Opened for a 16-pixel cell on purpose: the choice made below must replace what the dialog
    // was given.
    ArrayCheckDialog dialog({text, TAVELIN_FONT_DIR, 16, 0, QFont()}, dialogs);
    auto *cell = dialog.findChild<QComboBox *>(QStringLiteral("CellChoice"));
    auto *identify = dialog.findChild<QPushButton *>(QStringLiteral("IdentifyButton"));

    cell->setCurrentIndex(4); // 8×16 ASCII
    identify->click();
    const QStringList lines = dialog.report().split(QLatin1Char('\n'));
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("先按 8×16 ASCII、"))) << lines[0].toStdString();
    // Each glyph's first match is the chosen cell and layout.
    const QString rows = QString::fromStdString(LayoutName(kRowLayout, 8, 16));
    for (const auto &[heading, match] :
         {std::pair{u"第 1 个字模", u"A 41, asc16, "}, std::pair{u"第 2 个字模", u"B 42, asc16, "}}) {
        // A list search by regular expression has to match the whole line, so the trailing ".*"
        // takes in whatever follows the glyph number.
        const qsizetype at = lines.indexOf(QRegularExpression(QString::fromUtf16(heading) + QStringLiteral(".*")));
        ASSERT_GT(at, 0) << dialog.report().toStdString();
        // value() gives an empty string past the end, so a heading without a match line fails the
        // comparison instead of stopping the program.
        EXPECT_EQ(lines.value(at + 1), QString::fromUtf16(match) + rows);
    }

    // A cell that does not fit must not end the search. The dialog says so first and then looks
    // for a cut of its own, here 32 bytes into two pieces of 16.
    cell->setCurrentIndex(2); // 24×24: 32 bytes are not whole glyphs of it
    identify->click();
    EXPECT_TRUE(dialog.report().startsWith(QStringLiteral("字节数不是整数个 24×24 字模")))
        << dialog.report().toStdString();
    // Searched as it stands, the array is cut where every piece is found: A and B of the 8×16 ASCII.
    EXPECT_TRUE(
        dialog.report().contains(QStringLiteral("按 16 字节切成 2 个字模\n第 1 块（共 2 块）：\nA 41, asc16, ")))
        << dialog.report().toStdString();
    EXPECT_TRUE(dialog.report().contains(QStringLiteral("第 2 块（共 2 块）：\nB 42, asc16, ")));
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST(ArrayCheckDialogTest, AnEmptyCheckStartsWithTheLastCellAndLayout) {
    FontFolder fonts;
    ScriptedDialogService dialogs;
    {
        ArrayCheckDialog first({QString(), fonts.path(), 16, 0, QFont()}, dialogs);
        // Positions 4 and 3 differ from what the arguments 16 and 0 would select, so finding them
        // again proves that they were remembered.
        first.findChild<QComboBox *>(QStringLiteral("CellChoice"))->setCurrentIndex(4);
        first.findChild<QComboBox *>(QStringLiteral("LayoutChoice"))->setCurrentIndex(3);
    }
    // Built with the same arguments as the first dialog, which is gone by now. Without a text the
    // remembered choices win over the size and arrangement passed in.
    ArrayCheckDialog empty({QString(), fonts.path(), 16, 0, QFont()}, dialogs);
    EXPECT_EQ(empty.findChild<QComboBox *>(QStringLiteral("CellChoice"))->currentIndex(), 4);
    EXPECT_EQ(empty.findChild<QComboBox *>(QStringLiteral("LayoutChoice"))->currentIndex(), 3);
    // A text handed over comes with its own cell and arrangement.
    ArrayCheckDialog handed({QStringLiteral("DB 1"), fonts.path(), 24, 0, QFont()}, dialogs);
    // Size 24 selects position 2 although 4 is still remembered.
    EXPECT_EQ(handed.findChild<QComboBox *>(QStringLiteral("CellChoice"))->currentIndex(), 2);
    // The checks above do not stop the test when they fail, so the stored choices are cleared in
    // that case too.
    DialogSettingsFile().clear();
}

// Fixture for the preview. The tests build their dialogs as locals, so these end before the font
// folder and the service do.
class DisplayPreviewTest : public ::testing::Test {
protected:
    // Renders the expected page without the dialog. The font index stays at the default of the
    // options, and each preview here is opened with index 1, so the two can be compared only while
    // these name the same font.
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
    // At the starting zoom of 4 the picture has 4 pixels for each dot and one more at the end: 513
    // by 257.
    ASSERT_EQ(dialog.image().size(), QSize(128 * 4 + 1, 64 * 4 + 1));
    EXPECT_EQ(dialog.image().pixelColor(2, 2), expected.pixels.pixel(0, 0) ? QColor(Qt::red) : QColor(Qt::blue));
    // Covers 中 and 文, two glyphs of 16 by 16. Adding 2 samples the middle of a dot: column 31 is
    // read at x = 31 * 4 + 2 = 126, away from the dot's edges.
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 32; ++c)
            ASSERT_EQ(dialog.image().pixelColor(c * 4 + 2, r * 4 + 2),
                      expected.pixels.pixel(r, c) ? QColor(Qt::red) : QColor(Qt::blue));
    EXPECT_TRUE(dialog.findChild<QLabel *>(QStringLiteral("MissingCharacters"))->text().contains(QStringLiteral("啰")));

    auto *size = dialog.findChild<QComboBox *>(QStringLiteral("DisplaySize"));
    QStringList items;
    for (int k = 0; k < size->count(); ++k)
        items << size->itemText(k);
    // The order matters beyond the labels, as the tests select sizes by position: 4 is 320×240 and
    // 5 the custom size.
    EXPECT_EQ(items, (QStringList{QStringLiteral("128×64"), QStringLiteral("128×32"), QStringLiteral("192×64"),
                                  QStringLiteral("240×128"), QStringLiteral("320×240"), QStringLiteral("自定义")}));
    size->setCurrentIndex(4);
    EXPECT_EQ(dialog.page().pixels.width, 320);
    EXPECT_EQ(dialog.page().pixels.height, 240);
    auto *width = dialog.findChild<QSpinBox *>(QStringLiteral("DisplayWidth"));
    EXPECT_FALSE(width->isEnabled());
    // Switching to the custom size keeps the values of the size before it, so the height is still
    // 240 in the comparison below.
    size->setCurrentIndex(5);
    ASSERT_TRUE(width->isEnabled());
    // Two glyphs need 32 pixels, so at 24 the second one has to move to the next line.
    width->setValue(24);
    EXPECT_EQ(dialog.page().pixels, engine("中文啰", {24, 240}).pixels) << "wrapped at 24 pixels";
}

TEST_F(DisplayPreviewTest, FitsTheScreenAndScrollsItsPicture) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    DisplayPreviewDialog dialog({QStringLiteral("中文"), fonts.path(), 1, Qt::black, Qt::white}, dialogs);
    dialog.findChild<QComboBox *>(QStringLiteral("DisplaySize"))->setCurrentIndex(4); // 320×240
    // 320 dots * 8 + 1 = 2561.
    dialog.findChild<QSpinBox *>(QStringLiteral("DisplayZoom"))->setValue(8);         // 2561 pixels wide
    dialog.show();
    EXPECT_LE(dialog.frameGeometry().width(), screen.width());
    EXPECT_LE(dialog.frameGeometry().height(), screen.height());
    // A minimum width beyond the screen would keep the user from making the window smaller, even
    // if it opened at a fitting size.
    EXPECT_LE(dialog.minimumSize().width(), screen.width());
    EXPECT_TRUE(dialog.findChild<QLabel *>(QStringLiteral("MissingCharacters"))->isVisible());
    EXPECT_TRUE(dialog.findChild<QPushButton *>(QStringLiteral("SavePngButton"))->isVisible());
    // The picture must keep its full width inside the scroll area. If it were shrunk to fit, the
    // size checks above would pass as well.
    EXPECT_GT(dialog.findChild<QScrollArea *>()->widget()->sizeHint().width(), dialog.width());
}

// In a Qt dialog Enter normally presses an auto-default push button, which could be the save
// button. A save would show up as a recorded file dialog, an accepted dialog as a hidden window.
TEST_F(DisplayPreviewTest, EnterInTheTextLineRedrawsAndNeverSaves) {
    DisplayPreviewDialog dialog({QStringLiteral("中"), fonts.path(), 1, Qt::black, Qt::white}, dialogs);
    dialog.show();
    auto *text = dialog.findChild<QLineEdit *>(QStringLiteral("PreviewText"));
    text->setFocus();
    text->setText(QStringLiteral("中文"));
    // Return and the keypad's Enter are separate key codes in Qt, so both are sent.
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClick(text, Qt::Key_Enter);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.page().pixels, engine("中文", {128, 64}).pixels);
}

TEST_F(DisplayPreviewTest, SizeAndZoomAreRemembered) {
    {
        DisplayPreviewDialog dialog({QStringLiteral("中"), fonts.path(), 1, Qt::black, Qt::white}, dialogs);
        dialog.findChild<QComboBox *>(QStringLiteral("DisplaySize"))->setCurrentIndex(5); // 自定义
        dialog.findChild<QSpinBox *>(QStringLiteral("DisplayWidth"))->setValue(96);
        dialog.findChild<QSpinBox *>(QStringLiteral("DisplayZoom"))->setValue(2);
    }
    DisplayPreviewDialog again({QStringLiteral("中"), fonts.path(), 1, Qt::black, Qt::white}, dialogs);
    EXPECT_EQ(again.zoom(), 2);
    EXPECT_EQ(again.page().pixels.width, 96);
    // The height was never set: it is the 64 of the first size, 128×64, taken over by the custom
    // size and stored with it.
    EXPECT_EQ(again.page().pixels.height, 64);
    // The custom choice itself has to be restored too, not just its numbers, or the width could
    // not be edited.
    EXPECT_TRUE(again.findChild<QSpinBox *>(QStringLiteral("DisplayWidth"))->isEnabled());
    DialogSettingsFile().clear();
}

TEST_F(DisplayPreviewTest, SaveAddsThePngSuffixAndAsksBeforeReplacing) {
    DisplayPreviewDialog dialog({QStringLiteral("中文"), fonts.path(), 1, Qt::black, Qt::white}, dialogs);
    QTemporaryDir folder;
    const QString exported = folder.filePath(QStringLiteral("glyphs.png"));
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // dialog looks for the file.
    std::ofstream(exported.toStdString()) << "an exported text";
    auto *save = dialog.findChild<QPushButton *>(QStringLiteral("SavePngButton"));
    // The answer has no suffix, and a file "glyphs" does not exist. The question comes only if
    // ".png" is added before the check for an existing file.
    dialogs.saveFileAnswers.push_back(folder.filePath(QStringLiteral("glyphs")));
    dialogs.confirmAnswers.push_back(false);
    save->click();
    EXPECT_EQ(dialogs.textsOf(Kind::Confirm).size(), 1);
    EXPECT_EQ(ReadWholeFile(exported.toStdString()), "an exported text");

    dialogs.saveFileAnswers.push_back(folder.filePath(QStringLiteral("preview")));
    save->click();
    EXPECT_EQ(dialogs.textsOf(Kind::Confirm).size(), 1) << "a new file needs no question";
    EXPECT_TRUE(ReadPng(ReadWholeFile(folder.filePath(QStringLiteral("preview.png")).toStdString())));
    // The first save was refused, yet its folder was kept: the folder follows the name chosen, not
    // a finished write.
    EXPECT_EQ(dialogs.asked.back().folder, folder.path()) << "the save opened where the last went";
    DialogSettingsFile().clear();
}

TEST_F(DisplayPreviewTest, SavesThePictureAsPng) {
    DisplayPreviewDialog dialog({QStringLiteral("中文"), fonts.path(), 1, Qt::black, Qt::white}, dialogs);
    // At zoom 1 the picture is exactly 128 wide, without the extra pixel of zoom 4, so image and
    // page can be compared dot by dot.
    dialog.findChild<QSpinBox *>(QStringLiteral("DisplayZoom"))->setValue(1);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("screen.png"));
    dialogs.saveFileAnswers.push_back(file);
    dialog.findChild<QPushButton *>(QStringLiteral("SavePngButton"))->click();
    const auto image = ReadPng(ReadWholeFile(file.toStdString()));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 128);
    // The image takes the column first, the page the row first.
    for (int r = 0; r < 64; ++r)
        for (int c = 0; c < 128; ++c)
            ASSERT_EQ(image->at(c, r), (dialog.page().pixels.pixel(r, c) ? Rgb{0, 0, 0} : Rgb{255, 255, 255}));

    // The parent folders do not exist, so the write fails and must be reported exactly once.
    dialogs.saveFileAnswers.push_back(folder.filePath(QStringLiteral("no/such/folder.png")));
    dialog.findChild<QPushButton *>(QStringLiteral("SavePngButton"))->click();
    EXPECT_EQ(dialogs.textsOf(Kind::Error).size(), 1);
}

} // namespace
} // namespace tavelin::testing
