// Deleting rows, exporting them, the exit button and the secondary windows of the button area.
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "glyph_texts/export_file.h"
#include "glyph_texts/text_picture.h"
#include "text/code_page_936.h"
#include "window_fixture.h"

namespace tavelin::testing {
namespace {

// Presses the numbered buttons and checks that the window's glyph list, the tree, the labels, the
// text boxes and the files on disk agree afterwards. Each test starts with three rows, the last
// one current, and an empty record of asked dialogs. Answers are queued in the scripted service
// before a press. With nothing queued a question counts as confirmed and a file dialog as
// cancelled, and several tests rely on this. Row numbers are one-based in the window and in
// clickRow, with 0 for no row, whereas glyphList() counts from zero.
class ListOperationsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        findText(QStringLiteral("啊")); // rows 中, 文, 啊
        dialogs.asked.clear();
    }
    // The index picks the operation: 1 deletes all rows, 8 the current one, 2 exports all, 3 the
    // current one, 6 exits, and 9 to 11 open the secondary windows.
    void press(int index) { get<QPushButton>(QStringLiteral("Command20_%1").arg(index).toLatin1())->click(); }
    // Joins the characters of the window's own list in row order. The tree is a separate copy of
    // the rows, so tests check its count as well.
    QString characters() const {
        QString all;
        for (const GlyphRow &row : window->glyphList())
            all += QString::fromStdString(row.character);
        return all;
    }
    // Exports go next to the font files, so a test that counts the folder's entries has to include
    // the fonts.
    std::string exportPath(const char *name) const { return (fonts.path() / name).string(); }
    // A file that cannot be opened gives a marker text, which keeps it apart from an empty file in
    // comparisons.
    static QByteArray read(const std::string &path) {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    static void write(const std::string &path, const QByteArray &bytes) {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Delete-current with the given row current and answer.
    void deleteCurrent(int current, bool answer) {
        clickRow(current);
        // Replaces the queue rather than adding to it, so an unused earlier answer cannot decide
        // this question.
        dialogs.confirmAnswers = {answer};
        press(8);
    }
};

// The new current row is the old number, limited to the rows left: deleting row 3 of 3 gives 2,
// while deleting row 1 stays at 1, now held by the row that moved up.
TEST_F(ListOperationsTest, DeleteCurrentRowChoosesTheNextCurrentRow) {
    struct Case {
        int current;
        QString left;
        int nextCurrent;
        QString shown;
    };
    const std::vector<Case> cases{
        {3, "中文", 2, "文"}, // the last of three: the new last row
        {1, "文啊", 1, "文"}, // the first of three: the row that moved up
        {2, "中啊", 2, "啊"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.current);
        // The case before removed a row, so each one starts over with all three.
        open();
        findText(QStringLiteral("啊"));
        dialogs.asked.clear();
        deleteCurrent(c.current, true);
        EXPECT_EQ(dialogs.textsOf(Kind::Confirm), QStringList{QStringLiteral("确认是否删除该点阵？")});
        EXPECT_EQ(characters(), c.left);
        EXPECT_EQ(list()->topLevelItemCount(), 2);
        EXPECT_EQ(window->currentIndex(), c.nextCurrent);
        // The tree's own selection must follow the window's number, which is one higher than the
        // item's position.
        EXPECT_EQ(list()->currentItem(), list()->topLevelItem(c.nextCurrent - 1));
        EXPECT_EQ(label("Label3"), c.shown);
        // The picture is rebuilt from the row that is now current, so a display left over from the
        // deleted row would differ.
        EXPECT_EQ(text1(), Shown(TextPictureOfRow(window->glyphList()[c.nextCurrent - 1], {})));
        EXPECT_EQ(label("Label2"), QStringLiteral("最近输入共： 2个汉字"));
    }
}

TEST_F(ListOperationsTest, CancelledDeleteChangesNothing) {
    // Both deletions are refused in one run, so the questions are recorded in this order and the
    // list must still be whole after the second.
    for (int index : {8, 1}) {
        dialogs.confirmAnswers = {false};
        press(index);
    }
    EXPECT_EQ(dialogs.textsOf(Kind::Confirm),
              (QStringList{QStringLiteral("确认是否删除该点阵？"), QStringLiteral("确认是否删除全部点阵？")}));
    EXPECT_EQ(characters(), QStringLiteral("中文啊"));
    EXPECT_EQ(window->currentIndex(), 3);
    EXPECT_EQ(label("Label3"), QStringLiteral("啊"));
}

TEST_F(ListOperationsTest, DeletingTheOnlyRowEmptiesTheDisplayButKeepsTheFontLabel) {
    // Goes from the last row to the first, so each number given is also the current row at that
    // moment.
    deleteCurrent(3, true);
    deleteCurrent(2, true);
    deleteCurrent(1, true);
    EXPECT_TRUE(window->glyphList().empty());
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(window->currentIndex(), 0);
    EXPECT_EQ(text1(), QString());
    EXPECT_EQ(label("Label3"), QString());
    // The data boxes hold texts of the current row, so none of them may keep the deleted glyph's
    // bytes.
    for (const char *box :
         {"Text2", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"})
        EXPECT_EQ(get<QPlainTextEdit>(box)->toPlainText(), QString()) << box;
    EXPECT_EQ(label("Label2"), QStringLiteral("最近输入共： 0个汉字"));
    // This label describes the chosen font and not a row, so it outlives the last glyph.
    EXPECT_EQ(label("Label6"), QStringLiteral("当前汉字点阵:16*16"));
}

TEST_F(ListOperationsTest, DeleteAllEmptiesTheListAndFindStartsAgainAtOne) {
    // No answer is queued, so the scripted service confirms.
    press(1);
    EXPECT_EQ(dialogs.textsOf(Kind::Confirm), QStringList{QStringLiteral("确认是否删除全部点阵？")});
    EXPECT_TRUE(window->glyphList().empty());
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(window->currentIndex(), 0);
    EXPECT_EQ(text1(), QString());
    EXPECT_EQ(get<QPlainTextEdit>("Text12")->toPlainText(), QString());
    EXPECT_EQ(label("Label2"), QStringLiteral("最近输入共： 0个汉字"));

    // Numbering must restart with the emptied list. A count kept elsewhere would show up as a row
    // number above 1.
    findText(QStringLiteral("中"));
    EXPECT_EQ(window->currentIndex(), 1);
    EXPECT_EQ(list()->topLevelItemCount(), 1);
    EXPECT_EQ(label("Label2"), QStringLiteral("最近输入共： 1个汉字"));
}

TEST_F(ListOperationsTest, OperationsOnAnEmptyListAskNothing) {
    press(1);
    // Emptying the list asked its own question, which must not count below.
    dialogs.asked.clear();
    for (int index : {1, 2, 3, 7, 8})
        press(index);
    // The symbol palette edits a glyph's picture, so without a row it has to stay closed.
    get<QPushButton>("Command21")->click();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(get<QWidget>("Picture1")->isHidden());
    EXPECT_TRUE(window->settings().picture.characters.backgroundOn); // the switch did not move either
    findText(QStringLiteral("中"));
    // The background sign in the new picture confirms that the switch is still on in what is
    // drawn, not just in the settings.
    EXPECT_TRUE(text1().contains(QStringLiteral("□")));
}

TEST_F(ListOperationsTest, ExportWritesWhatTheEngineWriterWrites) {
    struct Case {
        int button;
        int arrangement;
    };
    // Pairs of button and arrangement. The order matters after the loop: {3, 1} writes current.TXT
    // last and {2, 4} writes all.TXT last.
    for (const Case &c : std::vector<Case>{{2, 0}, {3, 0}, {2, 4}, {3, 4}, {3, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.button << " " << c.arrangement);
        const std::string path = exportPath(c.button == 2 ? "all.TXT" : "current.TXT");
        // With the earlier file gone, no question about replacing it comes up and the bytes read
        // below are from this press.
        std::filesystem::remove(path);
        get<QComboBox>("Combo2")->setCurrentIndex(c.arrangement);
        // Makes 文 current, which is element 1 of the list, so exporting the last row by mistake
        // would be noticed.
        clickRow(2);
        dialogs.saveFileAnswers = {QString::fromStdString(path)};
        press(c.button);
        EXPECT_EQ(dialogs.textsOf(Kind::SaveFile), QStringList{QStringLiteral(" 导出文件(*.TXT);;所有文件(*.*)")});
        const Arrangement a = ArrangementAt(c.arrangement);
        const std::string text =
            c.button == 2 ? ExportAllText(window->glyphList(), a) : ExportCurrentText(window->glyphList()[1], a);
        // The writers return UTF-8, while the file is in GBK, so the expected text is converted
        // before the bytes are compared.
        EXPECT_EQ(read(path), QByteArray::fromStdString(*Utf8ToGbk(text)));
        dialogs.asked.clear();
    }
    // The current row's file starts with its GBK heading and ends with "};" and no line break.
    const QByteArray current = read(exportPath("current.TXT"));
    EXPECT_TRUE(current.startsWith(QByteArray::fromStdString(*Utf8ToGbk(";文[16*16]下上列排\r\nDB "))));
    EXPECT_TRUE(current.endsWith("};"));
    EXPECT_TRUE(read(exportPath("all.TXT")).endsWith("};\r\n"));
}

TEST_F(ListOperationsTest, SaveDialogOpensInTheFolderOfTheLastExport) {
    QTemporaryDir elsewhere;
    // Returns the start folders of the save dialogs since the last call and empties the record, so
    // each comparison covers just the presses before it.
    const auto foldersAsked = [this] {
        QStringList folders;
        for (const AskedDialog &dialog : dialogs.asked)
            if (dialog.kind == Kind::SaveFile)
                folders << dialog.folder;
        dialogs.asked.clear();
        return folders;
    };
    press(3); // cancelled: the working folder stays
    press(3);
    EXPECT_EQ(foldersAsked(), QStringList(2, QDir::currentPath()));

    dialogs.saveFileAnswers = {QString::fromStdString(exportPath("one.TXT"))};
    // Uses up the queued answer. The next press finds none and is cancelled, but still shows which
    // folder the dialog opened in.
    press(3);
    press(2);
    dialogs.saveFileAnswers = {elsewhere.filePath(QStringLiteral("two.TXT"))};
    press(2);
    press(3);
    const QString fontFolder = QString::fromStdString(fonts.path().string());
    // A chosen folder shows up one dialog later: the first opens in the working folder and chooses
    // the font folder, the third opens there and chooses elsewhere, and the fourth opens in that
    // one.
    EXPECT_EQ(foldersAsked(), (QStringList{QDir::currentPath(), fontFolder, fontFolder, elsewhere.path()}));
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("two.TXT"))));
}

TEST_F(ListOperationsTest, CancelledSaveDialogWritesNothing) {
    press(2);
    EXPECT_EQ(dialogs.textsOf(Kind::SaveFile).size(), 1);
    EXPECT_TRUE(dialogs.textsOf(Kind::Confirm).isEmpty());
    // The six are the files FontFolder writes, one for each catalogue entry, so the number changes
    // with the catalogue.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fonts.path()), {}), 6); // only the fonts
}

TEST_F(ListOperationsTest, AnExistingFileIsReplacedOnlyAfterOk) {
    const std::string path = exportPath("old.txt");
    // If the file were overwritten without being cut to length, some of the 5000 old bytes would
    // remain after the new text.
    const QByteArray old(5000, 'x'); // longer than the new content
    write(path, old);

    dialogs.saveFileAnswers = {QString::fromStdString(path)};
    dialogs.confirmAnswers = {false};
    press(3);
    EXPECT_EQ(dialogs.textsOf(Kind::Confirm), QStringList{QStringLiteral("该文件已经存在是否覆盖？")});
    EXPECT_EQ(read(path), old);

    dialogs.saveFileAnswers = {QString::fromStdString(path)};
    dialogs.confirmAnswers = {true};
    press(3);
    EXPECT_EQ(read(path),
              QByteArray::fromStdString(*Utf8ToGbk(ExportCurrentText(window->glyphList()[2], Arrangement::Row))));
    EXPECT_TRUE(dialogs.textsOf(Kind::Error).isEmpty());
}

TEST_F(ListOperationsTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLost) {
    const std::string plain = exportPath("plain.txt");
    write(plain, "keep");
    const std::string folder = exportPath("folder.txt");
    std::filesystem::create_directory(folder);
    // Two ways to fail: a path below a plain file, which cannot be a folder, and a path that is
    // itself a folder.
    for (const std::string &path : {plain + "/inside.txt", folder}) {
        SCOPED_TRACE(path);
        dialogs.asked.clear();
        dialogs.saveFileAnswers = {QString::fromStdString(path)};
        // The folder already exists under the chosen name, so a question about replacing it may
        // come first and is answered with yes to reach the write.
        dialogs.confirmAnswers = {true};
        press(2);
        const QStringList errors = dialogs.textsOf(Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(QStringLiteral("导出文件无法写入！！！\n"))) << errors[0].toStdString();
        // The file, then the reason.
        const QStringList lines = errors[0].split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[1], QString::fromStdString(path));
        // The wording of the reason depends on the system, so it only has to be there.
        EXPECT_FALSE(lines[2].isEmpty());
    }
    EXPECT_EQ(read(plain), QByteArray("keep"));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // A failed export may not leave a partial or temporary file behind in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(ListOperationsTest, ExitButtonAsksBeforeClosing) {
    window->show();
    dialogs.confirmAnswers = {false};
    press(6);
    EXPECT_EQ(dialogs.textsOf(Kind::Confirm), QStringList{QStringLiteral("是否退出程序？")});
    EXPECT_TRUE(window->isVisible());
    dialogs.confirmAnswers = {true};
    press(6);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ListOperationsTest, SecondaryWindowsOpenModallyUnderTheBusyPointer) {
    window->show();
    const std::map<int, const char *> windows{
        {9, "tavelin::MeterDemoWindow"}, {10, "tavelin::SchemeDesigner"}, {11, "tavelin::HelpWindow"}};
    for (const auto &[index, className] : windows) {
        SCOPED_TRACE(index);
        QString opened;
        Qt::CursorShape mainPointer = Qt::ArrowCursor;
        // Queued before the press, because a modal window runs its own event loop and the press
        // returns only once that window closes. The timer fires inside that loop, notes the class
        // and the main window's pointer, and closes the window so the test can go on.
        QTimer::singleShot(0, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                mainPointer = window->cursor().shape();
                modal->close();
            }
        });
        press(index);
        EXPECT_EQ(opened, QString::fromLatin1(className));
        // Read while the window was open. Had the timer found no modal window, the arrow set at
        // the start would make this fail.
        EXPECT_EQ(mainPointer, Qt::WaitCursor);
        // The arrow must be back once the press returns.
        EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    }
}

} // namespace
} // namespace tavelin::testing
