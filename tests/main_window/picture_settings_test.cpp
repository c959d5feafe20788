// The picture colours, the background-character switch and the symbol palette in both modes.
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTextEdit>
#include <QTimer>

#include "example_glyph.h"
#include "font/font_catalogue.h"
#include "glyph_texts/text_picture.h"
#include "main_window_texts.h"
#include "scheme_designer.h"
#include "symbol_palette.h"
#include "text/code_page_936.h"
#include "twips.h"
#include "window_fixture.h"

namespace tavelin::testing {
namespace {

// Drives a real main window over test fonts through controls found by object name, then checks the
// picture box, the input box, the stored settings and the symbol palette. The fixture's tests
// start with the window shown and active, because several of them ask which widget holds the
// focus. Where a redrawn picture is expected, it is rebuilt from the row the window currently
// holds and the settings the test has in mind, then compared with the text on screen. Colour
// dialogs are answered from a list that must be filled before the button is pressed. The last test
// works without the fixture, on the shipped fonts.
class PictureSettingsTest : public MainWindowTest {
protected:
    // The base class has to build the window before it can be shown. If the window never becomes
    // active, the fatal failure inside SetUp keeps the test body from running.
    void SetUp() override {
        MainWindowTest::SetUp();
        showActive();
    }
    void press(const char *name) { get<QPushButton>(name)->click(); }
    void symbol(int index) { press(QStringLiteral("Command4_%1").arg(index).toLatin1()); }
    // The event goes straight to the palette button with no mouse button down, so the real cursor
    // neither moves nor matters. The global position is mapped from the same local point to keep
    // the two consistent.
    void hover(int index) {
        QWidget *button = get<QWidget>(QStringLiteral("Command4_%1").arg(index).toLatin1());
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &move);
    }
    // isHidden() reports the widget's own hide flag, so the answer does not depend on whether its
    // parents are on screen.
    bool paletteOpen() const {
        const bool open = !get<QWidget>("Picture1")->isHidden();
        EXPECT_EQ(open, !get<QWidget>("Picture2")->isHidden()) << "the shadow goes with the palette";
        return open;
    }
    // currentIndex() counts rows from 1 while glyphList() counts from 0, hence the minus one. A
    // current row must exist: an index of 0 would reach before the list.
    QString currentPicture(const PictureSettings &settings) const {
        return Shown(TextPictureOfRow(window->glyphList()[window->currentIndex() - 1], settings));
    }
    QColor text1Color(QPalette::ColorRole role) const { return get<QPlainTextEdit>("Text1")->palette().color(role); }
    // Puts text into Text3 with the caret at caret and, when length > 0, a selection from caret.
    void edit(const QString &text, int caret, int length = 0) {
        text3()->setText(text);
        // setSelection() leaves the caret at the end of the selection, so edit("ABCD", 1, 2)
        // selects BC and puts the caret at 3, not at 1.
        if (length > 0)
            text3()->setSelection(caret, length);
        else
            text3()->setCursorPosition(caret);
    }
};

TEST_F(PictureSettingsTest, ColoursChangeTheBoxAndTheSettingsButNotTheText) {
    const QString before = text1();
    const QColor red(200, 20, 20), yellow(255, 240, 150);
    // Answers are used up in the order of the presses: red goes to Command20_4 for the text,
    // yellow to Command20_5 for the background.
    dialogs.colorAnswers = {red, yellow};
    press("Command20_4");
    press("Command20_5");
    EXPECT_EQ(text1Color(QPalette::Text), red);
    EXPECT_EQ(text1Color(QPalette::Base), yellow);
    EXPECT_EQ(window->settings().picture.foreColor, red);
    EXPECT_EQ(window->settings().picture.backColor, yellow);
    EXPECT_EQ(text1(), before);

    dialogs.colorAnswers = {std::nullopt, std::nullopt}; // cancelled: nothing changes
    press("Command20_4");
    press("Command20_5");
    EXPECT_EQ(window->settings().picture.foreColor, red);
    EXPECT_EQ(text1Color(QPalette::Base), yellow);

    clickRow(1); // another row keeps the colours
    EXPECT_EQ(text1Color(QPalette::Text), red);
    // Two answered dialogs and two cancelled ones make four; clicking the row asks for no colour.
    EXPECT_EQ(dialogs.textsOf(Kind::Color).size(), 4);
}

TEST_F(PictureSettingsTest, ColoursStartFromThePictureBoxAndEveryTextBoxIsWhiteWhateverTheTheme) {
    const QPalette system = QApplication::palette();
    // The palette belongs to the whole application, so the guard puts it back on leaving the test,
    // however it ends, and later tests see the system colours.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(system); });
    struct Theme {
        QColor text, base, shownText;
    };
    // The backgrounds are expected to be white under both themes, and only the text colour varies:
    // dark blue (0, 0, 128) is kept, while the near-white (240, 240, 240), which would hardly show
    // on white, gives way to black.
    for (const Theme &theme : {Theme{QColor(0, 0, 128), QColor(230, 230, 200), QColor(0, 0, 128)},
                               Theme{QColor(240, 240, 240), QColor(30, 30, 30), QColor(Qt::black)}}) {
        SCOPED_TRACE(theme.text.name().toStdString());
        QPalette dark = system;
        dark.setColor(QPalette::Text, theme.text);
        dark.setColor(QPalette::Base, theme.base);
        QApplication::setPalette(dark);
        // The window is built anew after the palette is set, so the checks below see the colours a
        // window starts with and not those of one that lived through a theme change.
        open();
        EXPECT_EQ(text1Color(QPalette::Base), QColor(Qt::white));
        EXPECT_EQ(text1Color(QPalette::Text), theme.shownText);
        EXPECT_EQ(window->settings().picture.backColor, QColor(Qt::white));
        EXPECT_EQ(window->settings().picture.foreColor, theme.shownText);
        for (const char *box :
             {"Text2", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"}) {
            EXPECT_EQ(get<QPlainTextEdit>(box)->palette().color(QPalette::Base), QColor(Qt::white)) << box;
            EXPECT_EQ(get<QPlainTextEdit>(box)->palette().color(QPalette::Text), theme.shownText) << box;
        }
    }
}

TEST_F(PictureSettingsTest, SchemeDesignerSharesTheColoursAndItsSchemeReachesFind) {
    const QColor red(200, 20, 20);
    dialogs.colorAnswers = {red};
    press("Command20_4");
    QColor preview;
    // This is queued before the press because the press returns only once the designer is closed.
    // The zero timer fires in the dialog's own event loop, where the designer is the active modal
    // widget.
    QTimer::singleShot(0, [&] {
        QWidget *designer = QApplication::activeModalWidget();
        if (!designer)
            return;
        if (auto *box = designer->findChild<QTextEdit *>(QStringLiteral("Text1")))
            preview = box->palette().color(QPalette::Text);
        designer->findChild<QPushButton *>(QStringLiteral("RainButton1_2"))->click(); // one column right
        // Without this click the modal loop would go on and the press below would not return.
        designer->findChild<QPushButton *>(QStringLiteral("RainButton2_0"))->click(); // OK
    });
    press("Command20_10");
    EXPECT_EQ(preview, red);
    // The move by one column takes x from 2 to 3 and leaves y at 2.
    const Scheme moved{3, 2};
    EXPECT_EQ(window->settings().scheme, moved);

    get<QComboBox>("Combo1")->setCurrentIndex(0);
    findText(QStringLiteral("啊"));
    // The row must match the engine's row for the moved scheme and differ from the one for the
    // default scheme. The second check keeps the test from passing when both schemes happen to
    // give the same row.
    EXPECT_EQ(window->glyphList().back(), EngineRow(fonts, 0, U'啊', moved));
    EXPECT_NE(window->glyphList().back(), EngineRow(fonts, 0, U'啊'));
}

TEST_F(PictureSettingsTest, BackgroundSwitchDrawsBlanksAndTwoClicksGiveThePictureBack) {
    const QString original = text1();
    press("Command20_7");
    EXPECT_FALSE(window->settings().picture.characters.backgroundOn);
    // Only the background switch differs from the defaults, so the expected picture keeps the
    // default display character.
    PictureSettings blanks;
    blanks.backgroundOn = false;
    EXPECT_EQ(text1(), currentPicture(blanks));
    EXPECT_FALSE(text1().contains(QStringLiteral("□")));
    press("Command20_7");
    EXPECT_EQ(text1(), original);
}

TEST_F(PictureSettingsTest, AClearRowOfA24PixelPictureIs48Spaces) {
    get<QComboBox>("Combo1")->setCurrentIndex(3);
    findText(QStringLiteral("的")); // a blank record in the test fonts
    press("Command20_7");
    QString blank;
    // Each pixel takes two columns, so 24 pixels make 48 spaces. Every row ends in a newline, the
    // last one too, which gives 24 × 49 = 1176 characters.
    for (int r = 0; r < 24; ++r)
        blank += QString(48, QLatin1Char(' ')) + QLatin1Char('\n');
    EXPECT_EQ(text1(), blank);
}

TEST_F(PictureSettingsTest, DisplayCharPaletteRedrawsAtOnceAndStaysOpen) {
    press("Command21");
    EXPECT_TRUE(paletteOpen());
    EXPECT_EQ(window->paletteMode(), PaletteMode::PickDisplayChar);
    // The two modes show opposite parts: here the editing keys are hidden and the hint label is
    // shown, in insert mode the reverse.
    EXPECT_TRUE(get<QPushButton>("Command5_0")->isHidden());
    EXPECT_FALSE(get<QLabel>("Label7")->isHidden());
    EXPECT_EQ(get<QWidget>("Picture1")->pos(), TwipsPoint(3960, 2040));
    // The shadow stands 120 twips right of the panel and 100 below it: 3960 + 120 = 4080 and 2040
    // + 100 = 2140. Insert mode keeps the same offset.
    EXPECT_EQ(get<QWidget>("Picture2")->pos(), TwipsPoint(4080, 2140));

    symbol(9); // ◆
    PictureSettings diamonds;
    diamonds.displayChar = "◆";
    EXPECT_EQ(text1(), currentPicture(diamonds));
    EXPECT_EQ(window->settings().picture.characters.displayChar, "◆");
    EXPECT_TRUE(paletteOpen());
    symbol(4); // ■ gives the default look back
    EXPECT_EQ(text1(), currentPicture({}));
    EXPECT_EQ(text3()->text(), QStringLiteral("中文")); // nothing typed in this mode

    // The button that opened the palette closes it when pressed again in the same mode.
    press("Command21");
    EXPECT_FALSE(paletteOpen());
}

TEST_F(PictureSettingsTest, HintNamesTheSymbolUnderTheMouseInDisplayCharModeOnly) {
    press("Command3");
    hover(5);
    EXPECT_EQ(label("Label7"), QStringLiteral("请输入字符 : ")); // insert mode: no hint
    // The insert palette is closed by its own button first. Pressing Command21 while it is open
    // would switch the mode but also close the panel.
    press("Command3");
    press("Command21");
    hover(0); // the first button crossed is named, index 0 included
    EXPECT_EQ(label("Label7"), QStringLiteral("请输入字符 : ＋"));
    hover(80);
    EXPECT_EQ(label("Label7"), QStringLiteral("请输入字符 : Ｗ"));
    press("Command21");
    press("Command21"); // the hint survives closing and reopening
    EXPECT_EQ(label("Label7"), QStringLiteral("请输入字符 : Ｗ"));
}

TEST_F(PictureSettingsTest, PaletteButtonsStandOnTheGridWithTheirSymbols) {
    // Each entry holds the button's index, left and top in twips, and symbol. Columns and rows are
    // 360 twips apart, so index 4 stands at 4 × 360 = 1440, and buttons 375 wide overlap their
    // neighbours by 15. The index does not follow reading order: 29 stands to the left of 24 in
    // the same row.
    const std::vector<std::tuple<int, int, int, QString>> cells{
        {0, 0, 480, "＋"},      {4, 1440, 480, "■"},   {8, 2880, 480, "＄"}, {29, 1080, 840, "●"},
        {24, 2880, 840, "￡"},  {12, 720, 1560, "〗"}, {42, 0, 1920, "⑤"},   {36, 1080, 1920, "⑧"},
        {60, 0, 2280, "４"},    {47, 0, 2640, "Ｃ"},   {65, 0, 3000, "Ｌ"},  {72, 1080, 3360, "Ｘ"},
        {77, 2880, 3360, "！"}, {2, 720, 480, "×"},    {3, 1080, 480, "÷"},
    };
    for (const auto &[index, left, top, text] : cells) {
        auto *button = get<QPushButton>(QStringLiteral("Command4_%1").arg(index).toLatin1());
        EXPECT_EQ(button->geometry(), TwipsRect(left, top, 375, 375)) << index;
        EXPECT_EQ(button->text(), text) << index;
    }
    // A set drops duplicates, so its size equals the symbol count only if no symbol occurs twice.
    QSet<QString> symbols;
    for (int i = 0; i < kPaletteSymbolCount; ++i) {
        const QString s = PaletteSymbol(i);
        symbols << s;
        const auto gbk = Utf8ToGbk(s.toStdString());
        // This has to be fatal, because the next check reads the optional's value.
        ASSERT_TRUE(gbk) << i;
        EXPECT_EQ(gbk->size(), 2u) << i; // full-width GB2312 symbols, not ASCII look-alikes
    }
    EXPECT_EQ(symbols.size(), kPaletteSymbolCount);
}

TEST_F(PictureSettingsTest, InsertModeOpensUnderTheInputAndTogglesWithTheShadow) {
    press("Command3");
    EXPECT_TRUE(paletteOpen());
    EXPECT_EQ(window->paletteMode(), PaletteMode::InsertSymbol);
    EXPECT_EQ(get<QWidget>("Picture1")->pos(), TwipsPoint(1680, 2040));
    EXPECT_EQ(get<QWidget>("Picture2")->pos(), TwipsPoint(1800, 2140));
    EXPECT_FALSE(get<QPushButton>("Command5_0")->isHidden());
    EXPECT_TRUE(get<QLabel>("Label7")->isHidden());
    // Opening in insert mode hands the focus to the input box, so typing can go on beside the
    // palette.
    EXPECT_EQ(QApplication::focusWidget(), text3());

    press("Command21"); // switches the mode, moves the panel and closes it
    EXPECT_FALSE(paletteOpen());
    EXPECT_EQ(window->paletteMode(), PaletteMode::PickDisplayChar);
    EXPECT_EQ(get<QWidget>("Picture1")->pos(), TwipsPoint(3960, 2040));
}

TEST_F(PictureSettingsTest, SymbolsGoInAtTheCaretOrAfterTheSelection) {
    press("Command3");
    struct Case {
        QString text;
        int caret, length;
        QString result;
        int newCaret;
    };
    // A selection is not replaced: with B selected in ABC the caret is at 2, so the symbol lands
    // after B and the caret moves on to 3. The last case covers an empty box.
    const std::vector<Case> cases{
        {"AB", 2, 0, "AB＋", 3},
        {"ABC", 1, 1, "AB＋C", 3},
        {"ABC", 0, 0, "＋ABC", 1},
        {"", 0, 0, "＋", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.result.toStdString());
        edit(c.text, c.caret, c.length);
        symbol(0);
        EXPECT_EQ(text3()->text(), c.result);
        EXPECT_EQ(text3()->cursorPosition(), c.newCaret);
        EXPECT_FALSE(text3()->hasSelectedText());
        EXPECT_EQ(QApplication::focusWidget(), text3());
    }
    EXPECT_TRUE(paletteOpen());
}

TEST_F(PictureSettingsTest, EditingKeysFollowTheirCaretRules) {
    press("Command3");
    struct Case {
        int key;
        QString text;
        int caret, length;
        QString result;
        int newCaret;
    };
    // Key 0 erases backwards, key 1 moves left and key 2 moves right. Positions count UTF-16
    // units, so 𠀀 takes two: the caret after "A𠀀" is at 3, and erasing or moving left brings it to
    // 1.
    const std::vector<Case> cases{
        {0, "ABC", 0, 0, "ABC", 0},  // backspace at the start changes nothing
        {0, "ABC", 2, 0, "AC", 1},   // removes the character before the caret
        {0, "ABCD", 1, 2, "BCD", 0}, // with BC selected only A goes
        {1, "ABC", 2, 0, "ABC", 1},  {1, "ABC", 0, 0, "ABC", 0},
        {2, "ABC", 1, 0, "ABC", 2},  {2, "ABC", 3, 0, "ABC", 3}, // at the end it stays at the end
        {0, "A𠀀", 3, 0, "A", 1},                                // a character outside the basic plane goes whole
        {1, "A𠀀", 3, 0, "A𠀀", 1},  {2, "𠀀B", 0, 0, "𠀀B", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.text.toStdString() << " " << c.caret);
        // Taking the focus away first lets the last check of the loop show that the key gives it
        // back to the input box.
        if (c.length == 0) // the palette's keys take no focus, so a selection survives their clicks
            get<QWidget>("Command1")->setFocus();
        edit(c.text, c.caret, c.length);
        press(QStringLiteral("Command5_%1").arg(c.key).toLatin1());
        EXPECT_EQ(text3()->text(), c.result);
        EXPECT_EQ(text3()->cursorPosition(), c.newCaret);
        EXPECT_FALSE(text3()->hasSelectedText());
        EXPECT_EQ(QApplication::focusWidget(), text3());
    }
}

TEST_F(PictureSettingsTest, InsertingRespectsTheInputLimit) {
    press("Command3");
    // One unit below the limit leaves room for exactly one symbol: the first press fills the box
    // and the second is refused.
    edit(QString(kInputLimit - 1, QLatin1Char('A')), kInputLimit - 1);
    symbol(0);
    EXPECT_EQ(text3()->text().size(), kInputLimit);
    symbol(0);
    EXPECT_EQ(text3()->text().size(), kInputLimit);
    EXPECT_TRUE(text3()->text().endsWith(QStringLiteral("A＋")));

    // Full, with a selection: nothing goes in and nothing stays selected.
    const QString full = text3()->text();
    edit(full, 10, 5);
    symbol(0);
    EXPECT_EQ(text3()->text(), full);
    EXPECT_FALSE(text3()->hasSelectedText());
    // The refused press drops the selection but leaves the caret at its end, 10 + 5 = 15.
    EXPECT_EQ(text3()->cursorPosition(), 15);
}

TEST_F(PictureSettingsTest, ClicksElsewhereCloseThePaletteButTheInputBoxDoesNot) {
    // The flag tells whether a click on that control closes the palette.
    const std::vector<std::pair<const char *, bool>> targets{
        {"Text3", false},
        {"Text1", true},
        {"ListView1", true},
        {"Text2", true},
        {"Label2", true},
        {"Picture5", true},
        {"Frame2", true},
        // the labels beside the data texts belong to no closing control
        {"Label5_0", false},
        {"Label5_3", false},
        {"Label4_0", false},
        {"Label4_4", false},
    };
    for (const auto &[name, closes] : targets) {
        SCOPED_TRACE(name);
        press("Command3");
        ASSERT_TRUE(paletteOpen());
        QWidget *target = get<QWidget>(name);
        // Text boxes and the list are scroll areas, which take mouse clicks on their viewport, so
        // the click is sent there. Text3 is a line edit and is clicked directly.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(target))
            target = area->viewport();
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(paletteOpen(), !closes);
        // Targets that leave the palette open need this, or the next round's press of Command3
        // would close it instead of opening it.
        window->closePalette();
    }
}

TEST_F(PictureSettingsTest, ButtonAreaAndFindCloseThePalette) {
    press("Command3");
    press("Command20_4"); // a cancelled colour dialog
    EXPECT_FALSE(paletteOpen());
    press("Command3");
    findText(QStringLiteral("啊"));
    EXPECT_FALSE(paletteOpen());
}

// The designer's preview promises where Find will put the example glyph; with the 12x12 font the
// program ships, a later Find of the example character must draw exactly that picture.
TEST(ShippedFonts, DesignerPreviewIsWhatFindThenGivesForTheExample) {
    const std::filesystem::path fontDir = TAVELIN_FONT_DIR;
    // A missing font file skips the test instead of failing it, since there is then nothing to
    // compare.
    if (!std::filesystem::exists(fontDir / "hzk12宋"))
        GTEST_SKIP() << "hzk12宋 is not in " << fontDir << ": the preview was not compared with a Find";
    ScriptedDialogService dialogs;
    MainWindow window(fontDir, dialogs);
    window.findChild<QComboBox *>(QStringLiteral("Combo1"))->setCurrentIndex(kTwelvePixelFontIndex);
    auto *input = window.findChild<QLineEdit *>(QStringLiteral("Text3"));
    for (const Scheme scheme : {Scheme{2, 2}, Scheme{0, 0}, Scheme{4, 1}}) {
        SCOPED_TRACE(::testing::Message() << scheme.x << "," << scheme.y);
        // The scheme must be set before the designer is built and before the find, so that both
        // draw with the same one.
        window.settings().scheme = scheme;
        const SchemeDesigner designer(window.settings());
        input->setText(QString::fromUtf8(kExampleCharacter.data(), qsizetype(kExampleCharacter.size())));
        window.find();
        EXPECT_EQ(window.findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->toPlainText(),
                  Shown(designer.previewText().toStdString()));
    }
    // Neither building the window nor the three finds may have asked for a dialog. Nothing clears
    // this record here, unlike in the fixture.
    EXPECT_TRUE(dialogs.asked.empty());
}

} // namespace
} // namespace tavelin::testing
