#pragma once
// A main window over a folder of test fonts, with scripted dialogs, and ways to reach its controls.

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

#include "font_folder.h"
#include "glyph_texts/glyph_row.h"
#include "main_window.h"
#include "scripted_dialog_service.h"

QT_BEGIN_NAMESPACE
// Failure messages show the text itself.
inline void PrintTo(const QString &text, std::ostream *os) {
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace tavelin::testing {

using Kind = AskedDialog::Kind;

// The row the engine makes for ch with the given font from the folder.
inline GlyphRow EngineRow(const FontFolder &fonts, int fontIndex, char32_t ch, Scheme scheme = {}) {
    GlyphRow row;
    EXPECT_EQ(FindGlyph(SelectFont(fontIndex, fonts.path()), scheme, ch, row), LookupResult::GlyphFound);
    return row;
}

// What a text box shows for an engine text: its lines, without the CR of CR LF.
inline QString Shown(const std::string &text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    void open() {
        window.reset();
        window = std::make_unique<MainWindow>(fonts.path(), dialogs);
        dialogs.asked.clear();
    }

    // Shows the window and makes it active, so that focus moves can be seen.
    void showActive() {
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <class T> T *get(const char *name) const {
        T *widget = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit *text3() const { return get<QLineEdit>("Text3"); }
    QTreeWidget *list() const { return get<QTreeWidget>("ListView1"); }
    QString text1() const { return get<QPlainTextEdit>("Text1")->toPlainText(); }
    QString label(const char *name) const { return get<QLabel>(name)->text(); }

    // Types text into Text3 as an input method would, replacing what is there.
    void type(const QString &text) {
        text3()->clear();
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(text3(), &event);
    }
    void findText(const QString &text) {
        type(text);
        get<QPushButton>("Command1")->click();
    }
    void clickRow(int index) { // 1-based
        window->show();
        QTreeWidget *view = list();
        const QRect rect = view->visualItemRect(view->topLevelItem(index - 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, rect.center().y()));
    }

    FontFolder fonts;
    ScriptedDialogService dialogs;
    std::unique_ptr<MainWindow> window;
};

} // namespace tavelin::testing
