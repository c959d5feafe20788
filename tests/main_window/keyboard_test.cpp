// The keyboard in the main window: Esc closes the symbol palette, a tabbed-to picture button shows where
// the focus is.
#include <QImage>

#include "picture_button.h"
#include "window_fixture.h"

namespace tavelin::testing {
namespace {

using KeyboardTest = MainWindowTest;

TEST_F(KeyboardTest, EscClosesTheSymbolPalette) {
    showActive();
    auto *palette = get<QWidget>("Picture1");
    for (const char *opener : {"Command3", "Command21"}) {
        SCOPED_TRACE(opener);
        get<QPushButton>(opener)->click();
        ASSERT_TRUE(palette->isVisible());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Escape);
        EXPECT_TRUE(palette->isHidden());
    }
}

TEST_F(KeyboardTest, ATabbedToPictureButtonShowsAFocusMark) {
    showActive();
    int buttons = 0;
    for (QPushButton *any : window->findChildren<QPushButton *>()) {
        auto *button = dynamic_cast<PictureButton *>(any); // it has no meta-object of its own
        if (!button || !button->isVisible() || !(button->focusPolicy() & Qt::TabFocus))
            continue;
        ++buttons;
        SCOPED_TRACE(button->objectName().toStdString());
        button->clearFocus();
        const QImage plain = button->grab().toImage();
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus());
        EXPECT_NE(button->grab().toImage(), plain);
    }
    EXPECT_GT(buttons, 0);
}

} // namespace
} // namespace tavelin::testing
