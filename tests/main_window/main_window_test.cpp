// The main window: start-up, Find, the selection display, the output format, scrolling and closing.
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <algorithm>
#include <functional>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>

#include "firmware_table_dialog.h"
#include "font/font_catalogue.h"
#include "font/glyph_lookup.h"
#include "glyph_texts/arrangements.h"
#include "glyph_texts/text_picture.h"
#include "help_topics.h"
#include "main_window_texts.h"
#include "maker_info.h"
#include "qt_dialog_service.h"
#include "qt_translations.h"
#include "tavelin_version.h"
#include "twips.h"
#include "window_fixture.h"

namespace tavelin::testing {
namespace {

// Drives the main window through its widgets, looked up by object name, and checks what a user
// would see: rows, labels, data boxes, message texts, pointer, focus and drawn pixels. Expected
// glyph data comes from the lookup engine reading the same font folder, so the window is checked
// against the engine and not against copied bytes. A scripted dialog service records the questions
// and messages and supplies the answers, so no box blocks a test. The window starts with the rows
// 中 and 文, which is why the counts after a Find read as two plus the characters found. Tests that
// look at focus, visibility or pixels must show the window first.
constexpr std::array<const char *, 5> kAsmBoxes{"Text2", "Text4", "Text5", "Text6", "Text7"};
// Box k here and box k in the assembler list hold the same arrangement, cTexts[k] and asmTexts[k],
// so both arrays must keep the same order.
constexpr std::array<const char *, 5> kCBoxes{"Text8", "Text9", "Text10", "Text11", "Text12"};

TEST_F(MainWindowTest, StartUpFindsTheDefaultTextAndShowsItsSecondCharacter) {
    EXPECT_EQ(window->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(text3()->text(), QStringLiteral("中文"));

    auto *combo1 = get<QComboBox>("Combo1");
    ASSERT_EQ(combo1->count(), int(kFontCatalogue.size()));
    for (int i = 0; i < combo1->count(); ++i)
        EXPECT_EQ(combo1->itemText(i), QString::fromUtf8(kFontCatalogue[i].comboText));
    EXPECT_EQ(combo1->currentIndex(), 1);
    auto *combo2 = get<QComboBox>("Combo2");
    EXPECT_EQ(combo2->currentIndex(), 0);
    EXPECT_EQ(combo2->itemText(4), QStringLiteral("上半列排↓↗"));

    const GlyphRow zhong = EngineRow(fonts, 1, U'中');
    const GlyphRow wen = EngineRow(fonts, 1, U'文');
    ASSERT_EQ(window->glyphList().size(), 2u);
    EXPECT_EQ(window->glyphList()[0], zhong);
    EXPECT_EQ(window->glyphList()[1], wen);
    // The current index counts from 1: 2 means glyphList()[1], the list's top-level item 1. The
    // value 0 is left for "no row", as the start without a font file shows.
    EXPECT_EQ(window->currentIndex(), 2);
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(1));
    EXPECT_EQ(label("Label3"), QStringLiteral("文"));
    EXPECT_EQ(label("Label6"), QStringLiteral("当前汉字点阵:16*16"));
    EXPECT_EQ(label("Label2"), QStringLiteral("最近输入共： 2个汉字"));
    EXPECT_EQ(text1(), Shown(TextPictureOfRow(wen, {})));
    // Both formats are filled whichever is on show; the format decides visibility alone.
    // isHidden() is asked rather than isVisible(), because a child of a window that was never
    // shown is not visible even when nothing has hidden it.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(get<QPlainTextEdit>(kAsmBoxes[k])->toPlainText(), Shown(wen.asmTexts[k]));
        EXPECT_EQ(get<QPlainTextEdit>(kCBoxes[k])->toPlainText(), Shown(wen.cTexts[k]));
        EXPECT_FALSE(get<QPlainTextEdit>(kAsmBoxes[k])->isHidden());
        EXPECT_TRUE(get<QPlainTextEdit>(kCBoxes[k])->isHidden());
    }
    EXPECT_TRUE(get<QProgressBar>("ProgressBar1")->isHidden());
    EXPECT_TRUE(get<QWidget>("Picture1")->isHidden());
    EXPECT_TRUE(get<QWidget>("Picture2")->isHidden());
    // A null override cursor means the busy pointer set during the start-up lookup, if any, was
    // taken off again.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Columns 2 to 6 and 7 to 11 repeat the same five arrangement captions, so a column must be told
// apart by its number and not by its caption.
TEST_F(MainWindowTest, ListHasTwelveColumnsWithTheRowTextsAndTag) {
    ASSERT_EQ(list()->columnCount(), 12);
    const QStringList captions{"汉字",     "字库",     "点阵横排", "下上列排", "上下列排", "下半列排",
                               "上半列排", "点阵横排", "下上列排", "上下列排", "下半列排", "上半列排"};
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(list()->headerItem()->text(c), captions[c]);
    const GlyphRow &row = window->glyphList()[0];
    const QTreeWidgetItem *item = list()->topLevelItem(0);
    EXPECT_EQ(item->text(0), QStringLiteral("中"));
    EXPECT_EQ(item->text(1), QStringLiteral("16*16"));
    for (int c = 2; c < 12; ++c) { // one line in the list, the whole text in the tooltip
        EXPECT_EQ(item->toolTip(c), QString::fromStdString(row.column(c))) << c;
        EXPECT_FALSE(item->text(c).contains(QLatin1Char('\n'))) << c;
        // Compares a prefix of 39 characters, which lets the list shorten what follows. Together
        // with the line above it also means that no line break falls inside those 39 characters.
        EXPECT_TRUE(item->text(c).startsWith(QString::fromStdString(row.column(c)).left(39))) << c;
    }
    // The tag travels with the item as a string under Qt::UserRole. It depends on the row's font:
    // a 24*24 row carries 247224 instead.
    EXPECT_EQ(item->data(0, Qt::UserRole).toString(), QStringLiteral("163216"));
    EXPECT_FALSE(item->icon(0).isNull());
}

TEST_F(MainWindowTest, StartUpWithoutTheFontFileKeepsTheRulerAndAnEmptyList) {
    fonts.remove(1);
    open();
    window.reset();
    // Drops whatever earlier windows asked, so that the messages counted below come from this one
    // constructor call.
    dialogs.asked.clear();
    window = std::make_unique<MainWindow>(fonts.path(), dialogs);
    // QStringList(2, text) is a list of two equal entries: the start-up lookup reports once for
    // each of its two default characters and does not stop at the first failure.
    EXPECT_EQ(dialogs.textsOf(Kind::Error), QStringList(2, QStringLiteral("当前路径汉字库不存在！！！")));
    EXPECT_TRUE(window->glyphList().empty());
    EXPECT_EQ(window->currentIndex(), 0);
    EXPECT_EQ(text1(), Shown(StartupRuler()));
    EXPECT_EQ(label("Label2"), QString());
    EXPECT_EQ(label("Label6"), QString());
    EXPECT_TRUE(get<QProgressBar>("ProgressBar1")->isHidden());
}

// Repeated characters are not merged. Two rows join the starting two, and the last one added
// becomes the current row, hence index 4 and list item 3.
TEST_F(MainWindowTest, FindTwiceTheSameCharacterAppendsTwoRows) {
    get<QPushButton>("Command20_1"); // the button area is there
    findText(QStringLiteral("啊啊"));
    EXPECT_TRUE(dialogs.asked.empty());
    const GlyphRow a = EngineRow(fonts, 1, U'啊');
    ASSERT_EQ(window->glyphList().size(), 4u);
    EXPECT_EQ(window->glyphList()[2], a);
    EXPECT_EQ(window->glyphList()[3], a);
    EXPECT_EQ(window->currentIndex(), 4);
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(3));
    EXPECT_EQ(label("Label2"), QStringLiteral("最近输入共： 4个汉字"));
    EXPECT_EQ(label("Label3"), QStringLiteral("啊"));
    EXPECT_EQ(text1(), Shown(TextPictureOfRow(a, {})));
}

TEST_F(MainWindowTest, FindSkipsWhatIsNotChineseWithOneMessageEach) {
    // The focus check below needs an active window: Qt reports no focus widget for an application
    // whose window is not active.
    showActive();
    findText(QStringLiteral("a啊b"));
    // Bad characters are reported one by one and do not end the Find: "a" and "b" give a message
    // each, while 啊 between them is still added, 2 + 1 = 3 rows.
    EXPECT_EQ(dialogs.textsOf(Kind::Error), QStringList(2, QStringLiteral("您输入的字符不是汉字！！！")));
    ASSERT_EQ(window->glyphList().size(), 3u);
    EXPECT_EQ(window->glyphList()[2].character, "啊");
    EXPECT_EQ(window->currentIndex(), 3);
    EXPECT_EQ(QApplication::focusWidget(), text3());
    EXPECT_EQ(label("Label2"), QStringLiteral("最近输入共： 3个汉字"));
}

// 𠀀 is one code point but two UTF-16 units in a QString. A Find that walked over QChars would
// report it twice; one message shows that it walks over code points.
TEST_F(MainWindowTest, FindCountsWholeCharactersOutsideTheBasicPlane) {
    findText(QStringLiteral("𠀀啊"));
    EXPECT_EQ(dialogs.textsOf(Kind::Error), QStringList{QStringLiteral("您输入的字符不是汉字！！！")});
    EXPECT_EQ(window->glyphList().size(), 3u);
}

// A missing font file sends the focus to the font list, where another font can be chosen, while a
// bad character sends it back to the input box. The message still comes once per character, three
// here, and the rows and the current index stay as they were.
TEST_F(MainWindowTest, FindWithTheFontFileMissingAddsNothingAndFocusesTheFontList) {
    showActive();
    fonts.remove(1);
    findText(QStringLiteral("啊中文"));
    EXPECT_EQ(dialogs.textsOf(Kind::Error), QStringList(3, QStringLiteral("当前路径汉字库不存在！！！")));
    EXPECT_EQ(window->glyphList().size(), 2u);
    EXPECT_EQ(window->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), get<QComboBox>("Combo1"));
    EXPECT_EQ(label("Label2"), QStringLiteral("最近输入共： 2个汉字"));
    EXPECT_TRUE(get<QProgressBar>("ProgressBar1")->isHidden());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, FindReportsTheOtherLookupFailuresWithTheEngineMessages) {
    // One way for a lookup to fail: how to damage the font folder, the engine result it must lead
    // to, and the widget that must have the focus after the message.
    struct Case {
        const char *name;
        std::function<void(const FontFolder &)> spoil;
        LookupResult result;
        const char *focus;
    };
    // 啊 stands at row 16, cell 1 of GB2312, which is index 15 * 94 = 1410 counted from 0, so a
    // font cut at 100 does not reach it although the file exists and opens.
    const std::vector<Case> cases{
        {"record past the end", [](const FontFolder &f) { f.truncate(1, 100); }, LookupResult::NotInFont, "Text3"},
        {"font is a folder",
         [](const FontFolder &f) {
             f.remove(1);
             // A folder under the font's name exists but cannot be read as a file, which tells
             // "unreadable" apart from "missing".
             std::filesystem::create_directory(f.fileOf(1));
         },
         LookupResult::FontFileUnreadable, "Combo1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        showActive();
        c.spoil(fonts);
        findText(QStringLiteral("啊"));
        EXPECT_EQ(dialogs.textsOf(Kind::Error), QStringList{QString::fromUtf8(LookupMessage(c.result))});
        EXPECT_EQ(window->glyphList().size(), 2u);
        EXPECT_EQ(QApplication::focusWidget(), window->findChild<QWidget *>(QString::fromLatin1(c.focus)));
        // By now the path is a short file or a folder, and remove_all clears both. The messages
        // are emptied too, since each case expects exactly one. The rows need no reset because a
        // failed lookup adds none.
        std::filesystem::remove_all(fonts.fileOf(1));
        fonts.truncate(1, kGb2312CodeCount);
        dialogs.asked.clear();
    }
}

TEST_F(MainWindowTest, WhileFindRunsTheBarAndRowsShowAndTheBusyPointerLiftsForMessages) {
    // A dialog service that samples the window while an error box would be open. This works
    // because showError is called in the middle of the Find, so the bar, the pointer and the label
    // still have their values of that moment.
    struct Watcher final : DialogService {
        QWidget *bar = nullptr;
        std::vector<bool> barVisible;
        std::vector<int> barValue;
        std::vector<bool> busy;
        QLabel *current = nullptr;
        QStringList shown; // the character on show when each box came
        // Reads through bar and current, which are null until the window has been built and its
        // children looked up. Start-up must therefore raise no error, which holds as long as the
        // default font is in the folder.
        void showError(QWidget *, const QString &) override {
            shown << current->text();
            barVisible.push_back(bar->isVisible());
            barValue.push_back(static_cast<QProgressBar *>(bar)->value());
            busy.push_back(QGuiApplication::overrideCursor() != nullptr);
        }
        bool confirm(QWidget *, const QString &) override { return true; }
        std::optional<QString> saveFileName(QWidget *, const QString &, const QString &) override { return {}; }
        std::optional<QColor> chooseColor(QWidget *, const QColor &) override { return {}; }
        bool openUrl(const QUrl &) override { return true; }
        void beep() override {}
    } watcher;
    // Declared after the watcher and so destroyed before it: the dialog service must outlive the
    // window that was given it.
    MainWindow watched(fonts.path(), watcher);
    // Without this, isVisible() would be false for the bar at any time and the samples would say
    // nothing.
    watched.show();
    auto *bar = watched.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    watcher.bar = bar;
    watcher.current = watched.findChild<QLabel *>(QStringLiteral("Label3"));
    auto *input = watched.findChild<QLineEdit *>(QStringLiteral("Text3"));
    input->setText(QStringLiteral("a啊b"));
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(watcher.barVisible, (std::vector<bool>{true, true}));
    // The bar counts characters dealt with, including the one being reported: "a" is the first and
    // "b" the third, so the boxes come at 1 and 3.
    EXPECT_EQ(watcher.barValue, (std::vector<int>{1, 3}));
    EXPECT_EQ(watcher.busy, (std::vector<bool>{false, false})); // the box gets the normal pointer
    // At the first box the start-up row 文 is still on show; by the second, 啊 has been added and
    // displayed. Rows therefore appear as they are found and not all at the end.
    EXPECT_EQ(watcher.shown, (QStringList{QStringLiteral("文"), QStringLiteral("啊")}));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A long Find repaints its bar in steps, not once a character, and reads the font file once: a file
// taken away during the Find changes nothing of it.
TEST_F(MainWindowTest, ALongFindRepaintsTheBarInStepsAndReadsTheFontOnce) {
    // Notes the bar's value at each paint event it receives. Returning false lets the event go on,
    // so the bar still draws itself. The cast relies on this filter being installed on a progress
    // bar and nothing else.
    struct PaintCounter : QObject {
        std::vector<int> values;
        bool eventFilter(QObject *watched, QEvent *event) override {
            if (event->type() == QEvent::Paint)
                values.push_back(static_cast<QProgressBar *>(watched)->value());
            return false;
        }
    } counter;
    showActive();
    auto *bar = get<QProgressBar>("ProgressBar1");
    bar->installEventFilter(&counter);
    // Counts errors and runs a hook inside each one, so a test can change the world in the middle
    // of a Find. onError must be set before an error can come: calling an empty std::function
    // throws.
    struct RemovingDialogs final : DialogService {
        std::function<void()> onError;
        int errors = 0;
        void showError(QWidget *, const QString &) override { ++errors, onError(); }
        bool confirm(QWidget *, const QString &) override { return true; }
        std::optional<QString> saveFileName(QWidget *, const QString &, const QString &) override { return {}; }
        std::optional<QColor> chooseColor(QWidget *, const QColor &) override { return {}; }
        bool openUrl(const QUrl &) override { return true; }
        void beep() override {}
    };
    QString text;
    // 255 found characters in the rotation 啊中文, then one "a" that fails: 256 in all, the most the
    // input box takes. The failure stands last so that its message comes when the bar is at its
    // end.
    for (int k = 0; k < 255; ++k)
        text += k % 3 == 0 ? QStringLiteral("啊") : k % 3 == 1 ? QStringLiteral("中") : QStringLiteral("文");
    findText(text + QStringLiteral("a"));
    ASSERT_EQ(window->glyphList().size(), 2u + 255u);
    // Allows one paint per 32 characters and three spare ones: 256 / 32 + 3 = 11.
    EXPECT_LE(counter.values.size(), 256u / 32u + 3u) << "one repaint a character is far more than a user sees";
    EXPECT_TRUE(std::is_sorted(counter.values.begin(), counter.values.end()));
    ASSERT_FALSE(counter.values.empty());
    EXPECT_EQ(counter.values.back(), 256) << "the last step shows before the message";

    RemovingDialogs removing;
    // A hook that does nothing covers the constructor, which does its own lookup. The counter is
    // then reset and the real hook set, so that the file goes away during this Find and not during
    // start-up.
    removing.onError = [] {};
    MainWindow second(fonts.path(), removing);
    removing.errors = 0;
    removing.onError = [&] { fonts.remove(1); };
    // "a" comes first to trigger the removal. 啊 and 中 must then still be found from the data
    // already read, which gives one error and 2 + 2 rows; reading the file per character would
    // give three errors.
    second.findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("a啊中"));
    second.find();
    EXPECT_EQ(removing.errors, 1) << "the font file went after the first character, but it was read already";
    EXPECT_EQ(second.glyphList().size(), 2u + 2u);
}

TEST_F(MainWindowTest, EnterInTheInputBoxFindsLikeTheFindButton) {
    type(QStringLiteral("中a啊"));
    QTest::keyClick(text3(), Qt::Key_Return);
    // auto without a reference takes a copy, which is needed because open() goes on with a fresh
    // window. Had the rows been kept, the second Find would end with six rows and not four.
    const auto byEnter = window->glyphList();
    const auto enterDialogs = dialogs.textsOf(Kind::Error);

    open();
    findText(QStringLiteral("中a啊"));
    EXPECT_EQ(window->glyphList(), byEnter);
    EXPECT_EQ(dialogs.textsOf(Kind::Error), enterDialogs);
    EXPECT_EQ(byEnter.size(), 4u);
}

// An empty input is no error: no message, no new row, and no busy pointer left behind.
TEST_F(MainWindowTest, FindWithAnEmptyInputDoesNothing) {
    findText(QString());
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(window->glyphList().size(), 2u);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The font is a property of the row, fixed when the row is found. Changing Combo1 later affects
// the next Find and leaves existing rows alone.
TEST_F(MainWindowTest, RowsKeepTheFontTheyWereFoundWith) {
    get<QComboBox>("Combo1")->setCurrentIndex(3);
    findText(QStringLiteral("啊"));
    get<QComboBox>("Combo1")->setCurrentIndex(0);
    findText(QStringLiteral("啊"));
    ASSERT_EQ(window->glyphList().size(), 4u);
    EXPECT_EQ(window->glyphList()[2], EngineRow(fonts, 3, U'啊'));
    EXPECT_EQ(window->glyphList()[3], EngineRow(fonts, 0, U'啊'));
    EXPECT_EQ(list()->topLevelItem(2)->text(1), QStringLiteral("24*24"));
    EXPECT_EQ(list()->topLevelItem(2)->data(0, Qt::UserRole).toString(), QStringLiteral("247224"));
    EXPECT_EQ(label("Label6"), QStringLiteral("当前汉字点阵:12*12"));
    EXPECT_EQ(text1().count(QLatin1Char('\n')), 16); // a 12x12 glyph is shown in its 16x16 cell
    // The firmware tables take each row's own font.
    std::vector<int> rowFonts;
    // Rebuilds the firmware rows from the list widget itself. The expected 1, 1, 3, 0 are the two
    // start-up rows, then the rows found under font 3 and font 0, although Combo1 stands at 0 by
    // now.
    for (const FirmwareTableRow &row : ListRows(list(), {}))
        rowFonts.push_back(row.font.fontIndex);
    EXPECT_EQ(rowFonts, (std::vector<int>{1, 1, 3, 0}));

    // Rows are clicked by their number from 1, so 3 is glyphList()[2], the 24*24 one. The picture
    // must follow that row: 24 lines, each ended by a line break, the first of them 24 characters
    // long.
    clickRow(3);
    EXPECT_EQ(text1().count(QLatin1Char('\n')), 24);
    EXPECT_EQ(text1().section(QLatin1Char('\n'), 0, 0).size(), 24);
    EXPECT_EQ(get<QPlainTextEdit>("Text6")->toPlainText(), QString()); // no half columns in 24-pixel cells
}

// Selecting a row refreshes the boxes of both formats, the hidden ones too, so a later change of
// format needs no refill.
TEST_F(MainWindowTest, ClickingARowShowsItAndMakesItCurrent) {
    get<QPushButton>("Command2")->click(); // C format stays while rows change
    clickRow(1);
    const GlyphRow zhong = EngineRow(fonts, 1, U'中');
    EXPECT_EQ(window->currentIndex(), 1);
    EXPECT_EQ(label("Label3"), QStringLiteral("中"));
    EXPECT_EQ(text1(), Shown(TextPictureOfRow(zhong, {})));
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(get<QPlainTextEdit>(kAsmBoxes[k])->toPlainText(), Shown(zhong.asmTexts[k]));
        EXPECT_EQ(get<QPlainTextEdit>(kCBoxes[k])->toPlainText(), Shown(zhong.cTexts[k]));
        EXPECT_TRUE(get<QPlainTextEdit>(kAsmBoxes[k])->isHidden());
        EXPECT_FALSE(get<QPlainTextEdit>(kCBoxes[k])->isHidden());
    }
    clickRow(2);
    EXPECT_EQ(window->currentIndex(), 2);
    EXPECT_EQ(label("Label3"), QStringLiteral("文"));
    // Goes from row 2 up to row 1. The display must follow the list's current item and not just
    // mouse clicks.
    QTest::keyClick(list(), Qt::Key_Up); // the keys choose rows too
    EXPECT_EQ(window->currentIndex(), 1);
    EXPECT_EQ(label("Label3"), QStringLiteral("中"));
}

TEST_F(MainWindowTest, FormatButtonsOnlyChooseWhichBoxesAreVisible) {
    std::vector<QString> before;
    for (const char *name : kAsmBoxes)
        before.push_back(get<QPlainTextEdit>(name)->toPlainText());
    // Goes to C and back to assembler, so both directions are tried from the starting state. Only
    // the first pair names its type, and the braces after it are converted to that type.
    for (const auto &[button, format] : {std::pair{"Command2", OutputFormat::C}, {"Command6", OutputFormat::Asm}}) {
        get<QPushButton>(button)->click();
        EXPECT_EQ(window->outputFormat(), format);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(get<QPlainTextEdit>(kAsmBoxes[k])->isHidden(), format == OutputFormat::C);
            EXPECT_EQ(get<QPlainTextEdit>(kCBoxes[k])->isHidden(), format == OutputFormat::Asm);
            EXPECT_EQ(get<QPlainTextEdit>(kAsmBoxes[k])->toPlainText(), before[k]);
        }
    }
    EXPECT_EQ(get<QPushButton>("Command2")->text(), QStringLiteral("C格式"));
    EXPECT_EQ(get<QPushButton>("Command6")->text(), QStringLiteral("汇编格式"));
}

TEST_F(MainWindowTest, DataTextsStandInColumnsAndFitTheirBoxes) {
    window->show();
    for (const auto &[button, boxes] : {std::pair{"Command6", kAsmBoxes}, {"Command2", kCBoxes}}) {
        // A format's boxes are brought on show before they are measured, since the scroll range
        // depends on the laid-out size. The check for empty text matters as well: an empty box
        // would pass the width test without proving anything.
        get<QPushButton>(button)->click();
        for (const char *name : boxes) {
            auto *box = get<QPlainTextEdit>(name);
            ASSERT_FALSE(box->toPlainText().isEmpty()) << name;
            // The byte fields are right-aligned with spaces: every ASCII character must be as wide as a space.
            const QFontMetricsF metrics(box->font());
            // These are the characters the data texts are made of in both formats: the DB prefix,
            // hex digits, the h and x markers and the comma. One wider character would shift the
            // columns after it.
            for (const QChar ch : QStringLiteral("DB0123456789ABCDEFhx,"))
                EXPECT_EQ(metrics.horizontalAdvance(ch), metrics.horizontalAdvance(QLatin1Char(' '))) << name;
            EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0) << name << ": the longest line fits";
        }
    }
}

// Picture5 carries the data boxes and slides behind the viewport Picture3. At value 2 it stands
// 2430 twips up, so Text7, placed at 4800 and 1215 high, runs from 2370 to 3585 and fits the
// viewport height of 3615.
TEST_F(MainWindowTest, ScrollBarMovesTheDataTextsByOneBoxPerStep) {
    auto *scroll = get<QScrollBar>("VScroll1");
    EXPECT_EQ(scroll->minimum(), 0);
    EXPECT_EQ(scroll->maximum(), 2);
    EXPECT_EQ(scroll->value(), 0);
    // The bar starts at 0, so beginning with 2 makes each of the three settings a real change;
    // setting a scroll bar to the value it already has sends no signal.
    for (int value : {2, 1, 0}) {
        scroll->setValue(value);
        EXPECT_EQ(get<QWidget>("Picture5")->y(), -value * Px(1215));
    }
    window->show();
    scroll->setValue(2); // boxes 3 to 5 are in the viewport
    QWidget *viewport = get<QWidget>("Picture3");
    for (int k = 0; k < 5; ++k) {
        // A box's geometry is relative to Picture5, so Picture5's position is added to get
        // viewport coordinates.
        const QRect box = get<QWidget>(kAsmBoxes[k])->geometry().translated(get<QWidget>("Picture5")->pos());
        // Two pixels are trimmed at the top and bottom, so a box that merely touches the
        // viewport's edge does not count as shown.
        EXPECT_EQ(viewport->rect().intersects(box.adjusted(0, 2, 0, -2)), k >= 2) << k;
    }
}

// QWidget::close() returns false when the close event is ignored, which is how a refusal shows
// here. The same window is then closed with a yes, so a refusal must not stop later attempts.
TEST_F(MainWindowTest, CloseAsksAndCancelKeepsEverything) {
    window->show();
    dialogs.confirmAnswers = {false};
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs.textsOf(Kind::Confirm), QStringList{QStringLiteral("是否退出程序？")});
    EXPECT_EQ(window->glyphList().size(), 2u);
    EXPECT_EQ(window->currentIndex(), 2);

    dialogs.confirmAnswers = {true};
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, AboutAndArrowLabelsOpenTheProjectSite) {
    window->show();
    for (const char *name : {"Label5_0", "Label5_3", "Label5_4", "Label5_5", "Label5_7", "Label5_8"}) {
        dialogs.asked.clear();
        QTest::mouseClick(get<QWidget>(name), Qt::LeftButton);
        EXPECT_EQ(dialogs.textsOf(Kind::OpenUrl), QStringList{kProjectWebAddress}) << name;
    }
    EXPECT_EQ(label("Label5_7"), kProjectWebAddress);

    dialogs.asked.clear();
    // When the address cannot be opened there must be exactly one error, and its text must contain
    // the address.
    dialogs.openUrlResult = false;
    QTest::mouseClick(get<QWidget>("Label5_7"), Qt::LeftButton);
    ASSERT_EQ(dialogs.textsOf(Kind::Error).size(), 1);
    EXPECT_TRUE(dialogs.textsOf(Kind::Error)[0].contains(kProjectWebAddress));
}

TEST_F(MainWindowTest, InputBoxTakesAtMost256Characters) {
    type(QString(256, QChar(u'啊')));
    EXPECT_EQ(text3()->text().size(), 256);
    // A commit string takes the path of an input method and not that of key presses, so the limit
    // must hold there too and not just in the key handling.
    QInputMethodEvent more;
    more.setCommitString(QStringLiteral("中"));
    QCoreApplication::sendEvent(text3(), &more);
    EXPECT_EQ(text3()->text().size(), 256);

    QString wide; // 256 characters outside the basic plane: 512 UTF-16 units, still 256 characters
    for (int i = 0; i < 256; ++i)
        wide += QStringLiteral("𠀀");
    type(wide);
    // Counts code points through toUcs4(). QLineEdit's own maximum length counts UTF-16 units and
    // would stop this text at half its length.
    EXPECT_EQ(text3()->text().toUcs4().size(), 256);

    // A long paste is cut to what still fits, at the caret, not refused.
    text3()->setText(QStringLiteral("AB"));
    // The caret stands between A and B. Two of the 256 places are taken, so 254 of the 300
    // characters go in, B stays at the end, and the caret lands at 1 + 254 = 255.
    text3()->setCursorPosition(1);
    QInputMethodEvent paste;
    paste.setCommitString(QString(300, QChar(u'中')));
    QCoreApplication::sendEvent(text3(), &paste);
    EXPECT_EQ(text3()->text(), QLatin1Char('A') + QString(254, QChar(u'中')) + QLatin1Char('B'));
    EXPECT_EQ(text3()->cursorPosition(), 255);
}

// The help topics tell the user which buttons of Qt's own dialogs and menus to press, in Chinese.
TEST_F(MainWindowTest, QtDialogsAndMenusShowTheButtonNamesTheHelpQuotes) {
    // Without the translations Qt's buttons keep their English names and the comparisons below
    // could not hold, so the test stops here.
    ASSERT_TRUE(LoadQtChineseTranslations()) << "Qt's Chinese translations (qt6-translations-l10n) are missing";
    // Reduces a button or menu text to its bare name by removing a mnemonic in brackets, a lone
    // ampersand, and a tab with the shortcut after it: "复制(&C)\tCtrl+C" becomes "复制".
    const auto plain = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&|\\t.*"))); };

    // The real message boxes, answered from inside their own event loops.
    QtDialogService real;
    QStringList confirmButtons, errorButtons;
    // Must be called before the box is opened, because opening it blocks. The zero timer fires
    // inside the box's own event loop, where the box is the active modal widget. The inner lambda
    // captures by value since the arguments of this call are gone by then.
    const auto readAndAnswer = [&](QStringList *seen, QMessageBox::StandardButton press) {
        QTimer::singleShot(0, [=] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Asks for OK and then Cancel by role, so the noted order does not depend on how the
            // platform arranges the buttons. A button the box lacks is skipped, which leaves one
            // entry for the error box.
            for (QMessageBox::StandardButton b : {QMessageBox::Ok, QMessageBox::Cancel})
                if (QAbstractButton *button = box->button(b))
                    *seen << plain(button->text());
            // Ends the box's event loop with the given button as result; without it the test would
            // hang in the call that opened the box.
            box->done(press);
        });
    };
    readAndAnswer(&confirmButtons, QMessageBox::Cancel);
    EXPECT_FALSE(real.confirm(window.get(), texts::kConfirmExit));
    EXPECT_EQ(confirmButtons, (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));
    readAndAnswer(&errorButtons, QMessageBox::Ok);
    real.showError(window.get(), texts::kExportFailed);
    EXPECT_EQ(errorButtons, QStringList{QStringLiteral("确定")});

    QStringList shown = confirmButtons; // every button and menu text of Qt's that the user can meet
    QFileDialog save(window.get());
    // A native dialog has no Qt child widgets, so its button texts could not be read.
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    QColorDialog colour(window.get());
    colour.setOption(QColorDialog::DontUseNativeDialog);
    for (QDialog *dialog : {static_cast<QDialog *>(&save), static_cast<QDialog *>(&colour)})
        for (const QPushButton *button : dialog->findChildren<QPushButton *>())
            shown << plain(button->text());
    // createStandardContextMenu() hands ownership to the caller, so the menu is held in a
    // unique_ptr.
    const std::unique_ptr<QMenu> menu(get<QPlainTextEdit>("Text2")->createStandardContextMenu());
    for (const QAction *action : menu->actions())
        shown << plain(action->text());

    // Pairs a help topic number with a button or menu name that the topic quotes. Each name is
    // checked twice: the topic must have it in Chinese quotation marks, and Qt must really show
    // it, so a change on either side is noticed.
    const std::vector<std::pair<int, QString>> quoted{{8, "保存"},  {9, "确定"},  {9, "取消"},
                                                      {10, "复制"}, {13, "确定"}, {14, "确定"}};
    for (const auto &[topic, name] : quoted) {
        EXPECT_TRUE(QString::fromStdString(HelpTopic(topic)).contains(QStringLiteral("“%1”").arg(name)))
            << topic << " " << name.toStdString();
        EXPECT_TRUE(shown.contains(name)) << name.toStdString() << " in " << shown.join(u' ').toStdString();
    }
}

TEST_F(MainWindowTest, ControlsStandWhereTheLayoutPutsThem) {
    // The QRect holds x, y, width and height in twips, relative to the control's parent. TwipsRect
    // turns it into pixels, so the table does not depend on the screen's resolution.
    struct Place {
        const char *name;
        QRect twips;
    };
    const std::vector<Place> places{
        {"Picture6", {120, 120, 15060, 2295}},     {"Combo2", {1560, 600, 2535, 330}},
        {"Combo1", {1560, 1080, 2535, 330}},       {"Text3", {1560, 1560, 2415, 315}},
        {"Command1", {4080, 1485, 360, 360}},      {"Command3", {4440, 1485, 360, 360}},
        {"Command20_10", {5400, 360, 735, 615}},   {"Command20_9", {5400, 1080, 735, 615}},
        {"Command21", {6360, 1080, 735, 615}},     {"Command20_6", {10200, 1080, 735, 615}},
        {"ProgressBar1", {5400, 1800, 5535, 135}}, {"Frame2", {120, 2280, 6255, 4695}},
        {"ListView1", {120, 240, 6015, 3975}},     {"Label2", {120, 4320, 6015, 255}},
        {"Picture4", {120, 6960, 6255, 495}},      {"Command2", {3600, 120, 1095, 255}},
        {"Command6", {5040, 120, 1095, 255}},      {"Picture3", {120, 7440, 6255, 3615}},
        {"VScroll1", {6000, 0, 255, 3615}},        {"Text1", {6480, 2280, 8720, 8720}},
        {"Text7", {0, 4800, 4935, 1215}},
    };
    for (const Place &p : places)
        EXPECT_EQ(get<QWidget>(p.name)->geometry(),
                  TwipsRect(p.twips.x(), p.twips.y(), p.twips.width(), p.twips.height()))
            << p.name;
    // The map is ordered by the addresses of its keys and not by their text, so the buttons come
    // in no fixed order. Nothing below depends on it, and a failure prints the button's name.
    const std::map<const char *, QString> tips{
        {"Command1", "查找"},
        {"Command3", "常用字符"},
        {"Command21", "输入显示字符"},
        {"Command20_1", "删除全部汉字点阵"},
        {"Command20_2", "导出全部汉字点阵"},
        {"Command20_3", "导出当前汉字点阵"},
        {"Command20_4", "点阵图前景色"},
        {"Command20_5", "点阵图背景色"},
        {"Command20_6", "退出程序"},
        {"Command20_7", "点阵图背景字符"},
        {"Command20_8", "删除当前汉字点阵"},
        {"Command20_9", ""},
        {"Command20_10", "设计12*12变16*16方案"},
        {"Command20_11", "程序帮助"},
    };
    for (const auto &[name, tip] : tips) {
        EXPECT_EQ(get<QPushButton>(name)->toolTip(), tip) << name;
        EXPECT_FALSE(get<QPushButton>(name)->icon().isNull()) << name;
    }
    EXPECT_EQ(get<QGroupBox>("Frame2")->title(), QStringLiteral("最近输入的汉字"));
    // One title and one maker, in the caption and the about area alike.
    EXPECT_EQ(window->windowTitle(), kProgramTitle);
    EXPECT_EQ(label("AboutTitle"), kProgramTitle);
    EXPECT_EQ(label("AboutAuthor"), QStringLiteral("作者：") + kMakerName);
    EXPECT_EQ(label("AboutStudio"), kStudioName + QStringLiteral(" v") + QString::fromLatin1(kVersion));
    for (const auto &[name, text] : std::map<const char *, QString>{{"Label1_2", "当前汉字:"},
                                                                    {"Label1_3", "操作排列:"},
                                                                    {"Label1_0", "选择字库:"},
                                                                    {"Label1_1", "输入汉字:"}})
        EXPECT_EQ(label(name), text);
}

TEST_F(MainWindowTest, TopPanelShowsTheGradientBands) {
    window->show();
    QWidget *panel = get<QWidget>("Picture6");
    const QImage image = panel->grab().toImage();
    const int w = image.width();
    const int y = image.height() - 3; // below the frames, where no control stands
    // Samples a pixel at a share of the width, so the test holds for any panel width. Bands are
    // one hundredth wide and add 5 per k to (130, 240, 217), stopping at 255: 0.075 lies in the
    // eighth band, k = 8, which gives 170, 280 and 257, drawn as (170, 255, 255). From k = 25 the
    // result is white.
    const auto at = [&](double fraction) { return QColor(image.pixel(int(w * fraction), y)); };
    EXPECT_EQ(at(0.003), QColor(135, 245, 222)); // leftmost band, k = 1
    EXPECT_EQ(at(0.025), QColor(145, 255, 232)); // k = 3
    EXPECT_EQ(at(0.075), QColor(170, 255, 255)); // k = 8
    EXPECT_EQ(at(0.235), QColor(250, 255, 255)); // k = 24
    EXPECT_EQ(at(0.245), QColor(Qt::white));     // k = 25
    EXPECT_EQ(at(0.745), QColor(Qt::white));
    EXPECT_EQ(at(0.755), QColor(250, 255, 255));                     // the right half darkens again
    EXPECT_EQ(QColor(image.pixel(w - 1, y)), QColor(130, 240, 217)); // rightmost band, k = 0
}

// The picture buttons draw their rounded face: a mint gradient (white at the top) or plain white, turned
// over or grey while pressed, inside a teal border.
TEST_F(MainWindowTest, PictureButtonsDrawTheirFace) {
    window->show();
    // Three sampled colours of a button: near the top, near the bottom, and on the left border.
    struct Face {
        QColor top, bottom, edge;
    };
    const auto face = [](QPushButton *button) {
        const QImage image = button->grab().toImage();
        const int middle = image.width() / 2;
        // The middle column, two pixels in from the top and bottom, keeps clear of the border. The
        // edge is taken at half height, away from the rounded corners.
        return Face{image.pixel(middle, 2), image.pixel(middle, image.height() - 3), image.pixel(0, image.height() / 2)};
    };
    const QColor mint(130, 240, 217), border(0x5f, 0x9f, 0x94), white(Qt::white);
    // The gradient is sampled a little inside its ends, where it has already begun to mix: red
    // falls by 125 over the height. A difference of 12 per channel allows for that and still tells
    // white from mint.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 &&
               std::abs(a.blue() - b.blue()) <= 12;
    };
    auto *gradient = get<QPushButton>("Command20_3");
    Face seen = face(gradient);
    EXPECT_TRUE(near(seen.top, white)) << seen.top.name().toStdString();
    EXPECT_TRUE(near(seen.bottom, mint)) << seen.bottom.name().toStdString();
    EXPECT_EQ(seen.edge, border);
    // setDown() changes the look without sending pressed or clicked signals, so the button's
    // action does not run and no dialog opens.
    gradient->setDown(true);
    seen = face(gradient);
    EXPECT_TRUE(near(seen.top, mint)) << seen.top.name().toStdString();
    EXPECT_TRUE(near(seen.bottom, white)) << seen.bottom.name().toStdString();

    auto *plain = get<QPushButton>("Command1");
    seen = face(plain);
    // This face is one flat colour, so the exact colour is compared, with no tolerance.
    EXPECT_EQ(seen.top, white);
    EXPECT_EQ(seen.edge, border);
    plain->setDown(true);
    EXPECT_EQ(face(plain).top, QColor(0xe8, 0xe8, 0xe8));
}

TEST_F(MainWindowTest, ListFrameTitleIsBlue) {
    window->show();
    auto *frame = get<QGroupBox>("Frame2");
    // Takes the left half of the frame at the height of one text line and 4 pixels more, enough
    // for the title without the list below it.
    const QImage title = frame->grab(QRect(0, 0, frame->width() / 2, frame->fontMetrics().height() + 4)).toImage();
    int blue = 0;
    for (int y = 0; y < title.height(); ++y)
        for (int x = 0; x < title.width(); ++x) {
            const QRgb pixel = title.pixel(x, y);
            // Adds 1 for a clearly blue pixel. White fails on red and green, black fails on blue,
            // and pale pixels at the edge of a stroke drop out, so text in another colour would
            // leave the count near zero.
            blue += qBlue(pixel) > 200 && qRed(pixel) < 80 && qGreen(pixel) < 80;
        }
    EXPECT_GT(blue, 20); // the strokes of "最近输入的汉字"
}

} // namespace
} // namespace tavelin::testing

namespace tavelin::testing {
namespace {

// A font file as it circulates among embedded developers, when the shared test data is at hand.
TEST(MainWindowRealFont, FindsAGlyphOfARealHzk16File) {
    const std::filesystem::path real = std::filesystem::path(TAVELIN_SHARED_TESTDATA) / "real-hzk" / "hzk16宋";
    if (!std::filesystem::exists(real))
        GTEST_SKIP() << real << " is missing: Find was not tried on a real HZK16 file";
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    // Copied under the name the default 16*16 font is looked up by. That one file is enough:
    // start-up and the Find both use this font.
    std::filesystem::copy_file(real, folder / "hzk16宋");
    ScriptedDialogService dialogs;
    MainWindow window(folder, dialogs);
    auto *input = window.findChild<QLineEdit *>(QStringLiteral("Text3"));
    input->setText(QStringLiteral("啊"));
    QTest::keyClick(input, Qt::Key_Return);
    // Three rows mean that the two start-up characters were found in the real file as well as 啊.
    ASSERT_EQ(window.glyphList().size(), 3u);
    EXPECT_TRUE(dialogs.asked.empty());
    // The first 50 characters are DB and eight fields of six: 2 + 8 * 6 = 50. A byte that begins
    // with a letter gets a leading 0, as in 0F9h, and takes the place of one padding space, so the
    // columns stay aligned.
    EXPECT_EQ(window.glyphList()[2].asmTexts[0].substr(0, 50), "DB   00h,  04h,  2Fh,  7Eh, 0F9h,  04h, 0A9h,  04h");
}

} // namespace
} // namespace tavelin::testing
