// The scheme designer driven offscreen: arrows and their limits, OK against cancel and the close box,
// and the preview as the picture settings draw it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>

#include "example_glyph.h"
#include "glyph_texts/arrangements.h"
#include "qstring_printer.h"
#include "scheme_designer.h"

using namespace tavelin;

namespace {

bool SampleInk(int r, int c) { // r, c from 1 inside the 12x12 glyph
    return r >= 1 && r <= 12 && c >= 1 && c <= 12 &&
           (kSampleGlyph[std::size_t(2 * (r - 1) + (c - 1) / 8)] >> (7 - (c - 1) % 8) & 1);
}

// The preview holds the sample glyph with its top-left pixel at (y + 1, x + 1) and nothing else.
void ExpectSampleAt(const SchemeDesigner &designer, int x, int y) {
    const auto &rows = designer.previewRows();
    for (int r = 1; r <= 16; ++r) {
        ASSERT_EQ(rows[std::size_t(r - 1)].size(), 16u);
        for (int c = 1; c <= 16; ++c)
            EXPECT_EQ(rows[std::size_t(r - 1)][std::size_t(c - 1)] == '1', SampleInk(r - y, c - x))
                << "pixel " << r << "," << c << " with the glyph at " << x << "," << y;
    }
}

QString LabelText(const SchemeDesigner &designer, const char *name) {
    return designer.findChild<QLabel *>(QString::fromLatin1(name))->text();
}

// What the preview box shows, in the CR LF form the preview is built in. The box holds the 16 rows
// without the line break after the last, which would make a 17th, empty line to scroll to.
QString Shown(const SchemeDesigner &designer) {
    QString text = designer.findChild<QTextEdit *>(QStringLiteral("Text1"))->toPlainText() + QLatin1Char('\n');
    return text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
}

} // namespace

TEST(SchemeDesigner, OpensWithTheCommittedSchemeCentredAtStartUpValues) {
    ProgramSettings settings; // start-up values: (2, 2)
    SchemeDesigner designer(settings);
    EXPECT_EQ(designer.windowTitle(), QStringLiteral("设计12*12字符按照16*16字符处理的方案"));
    EXPECT_EQ(designer.editScheme(), (Scheme{2, 2}));
    ExpectSampleAt(designer, 2, 2); // rows and columns 3..14, two blank on every side
    EXPECT_EQ(LabelText(designer, "Label1"), QStringLiteral("X间隔 : 2"));
    EXPECT_EQ(LabelText(designer, "Label2"), QStringLiteral("Y间隔 : 2"));
    EXPECT_EQ(Shown(designer), designer.previewText());
    EXPECT_EQ(designer.previewText().count(QStringLiteral("\r\n")), 16);
}

TEST(SchemeDesigner, ArrowsMoveOneStepAndStopAtTheirLimits) {
    struct Case {
        Scheme start;
        int arrow;
        Scheme expected;
    };
    const std::vector<Case> cases{
        {{2, 2}, SchemeDesigner::Left, {1, 2}},  {{2, 2}, SchemeDesigner::Up, {2, 1}},
        {{2, 2}, SchemeDesigner::Right, {3, 2}}, {{2, 2}, SchemeDesigner::Down, {2, 3}},
        {{1, 0}, SchemeDesigner::Left, {0, 0}},  {{3, 4}, SchemeDesigner::Right, {4, 4}},
        {{0, 3}, SchemeDesigner::Left, {0, 3}},  {{4, 1}, SchemeDesigner::Right, {4, 1}},
        {{3, 0}, SchemeDesigner::Up, {3, 0}},    {{0, 4}, SchemeDesigner::Down, {0, 4}},
    };
    for (const auto &[start, arrow, expected] : cases) {
        SCOPED_TRACE(::testing::Message() << "arrow " << arrow << " from " << start.x << "," << start.y);
        ProgramSettings settings;
        settings.scheme = start;
        SchemeDesigner designer(settings);
        const QString before = designer.previewText();
        // Spoil the labels: every click writes them again, also when nothing moves.
        designer.findChild<QLabel *>(QStringLiteral("Label1"))->setText(QStringLiteral("?"));
        designer.findChild<QLabel *>(QStringLiteral("Label2"))->setText(QStringLiteral("?"));
        designer.clickArrow(arrow);
        EXPECT_EQ(designer.editScheme(), expected);
        ExpectSampleAt(designer, expected.x, expected.y);
        EXPECT_EQ(designer.previewText() == before, start == expected);
        EXPECT_EQ(Shown(designer), designer.previewText());
        EXPECT_EQ(LabelText(designer, "Label1"), QStringLiteral("X间隔 : %1").arg(expected.x));
        EXPECT_EQ(LabelText(designer, "Label2"), QStringLiteral("Y间隔 : %1").arg(expected.y));
        EXPECT_EQ(settings.scheme, start) << "nothing is committed before OK";
    }
}

TEST(SchemeDesigner, ArrowKeysMoveTheGlyphAsTheArrowButtonsDo) {
    const std::pair<Qt::Key, int> keys[] = {{Qt::Key_Left, SchemeDesigner::Left},
                                            {Qt::Key_Up, SchemeDesigner::Up},
                                            {Qt::Key_Right, SchemeDesigner::Right},
                                            {Qt::Key_Down, SchemeDesigner::Down}};
    for (const auto &[key, arrow] : keys) {
        SCOPED_TRACE(arrow);
        ProgramSettings settings;
        SchemeDesigner byKey(settings), byButton(settings);
        byKey.show();
        QApplication::setActiveWindow(&byKey);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&byKey));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &byKey, key);
        byButton.clickArrow(arrow);
        EXPECT_NE(byKey.editScheme(), settings.scheme);
        EXPECT_EQ(byKey.editScheme(), byButton.editScheme());
        EXPECT_EQ(byKey.previewText(), byButton.previewText());
    }
}

TEST(SchemeDesigner, FourStepsAcrossAndBackGiveTheSamePreview) {
    struct Trip {
        int there, back;
        Scheme far;
    };
    for (const auto &[there, back, far] : {Trip{SchemeDesigner::Right, SchemeDesigner::Left, {4, 0}},
                                           Trip{SchemeDesigner::Down, SchemeDesigner::Up, {0, 4}}}) {
        ProgramSettings settings;
        settings.scheme = {0, 0};
        SchemeDesigner designer(settings);
        const QString start = designer.previewText();
        for (int step = 0; step < 4; ++step)
            designer.clickArrow(there);
        EXPECT_EQ(designer.editScheme(), far);
        ExpectSampleAt(designer, far.x, far.y); // columns (rows) 5..16, nothing lost
        designer.clickArrow(there);             // the limit: nothing moves
        EXPECT_EQ(designer.editScheme(), far);
        for (int step = 0; step < 4; ++step)
            designer.clickArrow(back);
        EXPECT_EQ(designer.editScheme(), (Scheme{0, 0}));
        EXPECT_EQ(designer.previewText(), start);
    }
}

TEST(SchemeDesigner, OkCommitsWhileCancelAndTheCloseBoxDiscard) {
    enum class Ending { Ok, Cancel, CloseBox };
    for (const Ending ending : {Ending::Ok, Ending::Cancel, Ending::CloseBox}) {
        ProgramSettings settings;
        settings.scheme = {1, 3};
        SchemeDesigner designer(settings);
        designer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
        for (const char *name : {"RainButton1_2", "RainButton1_2", "RainButton1_1"}) // right, right, up
            QTest::mouseClick(designer.findChild<QPushButton *>(QString::fromLatin1(name)), Qt::LeftButton);
        ASSERT_EQ(designer.editScheme(), (Scheme{3, 2}));
        switch (ending) {
        case Ending::Ok:
            QTest::mouseClick(designer.findChild<QPushButton *>(QStringLiteral("RainButton2_0")), Qt::LeftButton);
            break;
        case Ending::Cancel:
            QTest::mouseClick(designer.findChild<QPushButton *>(QStringLiteral("RainButton2_1")), Qt::LeftButton);
            break;
        case Ending::CloseBox:
            designer.close();
            break;
        }
        EXPECT_FALSE(designer.isVisible());
        EXPECT_EQ(settings.scheme, (ending == Ending::Ok ? Scheme{3, 2} : Scheme{1, 3}));
        EXPECT_EQ(designer.result(), ending == Ending::Ok ? QDialog::Accepted : QDialog::Rejected);

        // A later lookup of the sample in the 12x12 font under the program's scheme draws what the
        // preview showed when OK was pressed, and nothing else.
        GlyphBytes bytes(32, 0);
        std::copy(kSampleGlyph.begin(), kSampleGlyph.end(), bytes.begin());
        const auto arrangements = BuildArrangements(bytes, SelectFont(kTwelvePixelFontIndex, {}), settings.scheme);
        const QString found = QString::fromStdString(
            TextPicture(AsmDataText(arrangements[PositionOf(Arrangement::Row)]), 16, 32, settings.picture.characters));
        EXPECT_EQ(found == designer.previewText(), ending == Ending::Ok);

        // The next opening starts from what is committed.
        SchemeDesigner again(settings);
        EXPECT_EQ(again.editScheme(), settings.scheme);
        ExpectSampleAt(again, settings.scheme.x, settings.scheme.y);
    }
}

TEST(SchemeDesigner, OkWithoutAMoveCommitsTheLoadedValues) {
    ProgramSettings settings;
    settings.scheme = {4, 0};
    SchemeDesigner designer(settings);
    settings.scheme = {2, 2}; // what the window loaded is what it commits
    designer.clickOkCancel(0);
    EXPECT_EQ(settings.scheme, (Scheme{4, 0}));
}

TEST(SchemeDesigner, PreviewUsesThePictureCharactersAndColours) {
    ProgramSettings settings;
    settings.picture.characters = {"◆", "□", false};
    settings.picture.foreColor = QColor(200, 0, 0);
    settings.picture.backColor = QColor(255, 255, 200);
    SchemeDesigner designer(settings);

    const QStringList lines = designer.previewText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 17); // 16 rows, each ending with CR LF
    EXPECT_TRUE(lines[16].isEmpty());
    for (int r = 1; r <= 16; ++r) {
        QString expected;
        for (int c = 1; c <= 16; ++c)
            expected += SampleInk(r - 2, c - 2) ? QStringLiteral("◆") : QStringLiteral("  ");
        EXPECT_EQ(lines[r - 1], expected) << "row " << r;
    }
    EXPECT_EQ(lines[0], QString(32, QLatin1Char(' '))) << "a blank row is 32 spaces";
    EXPECT_EQ(Shown(designer), designer.previewText());

    const QPalette colours = designer.findChild<QTextEdit *>(QStringLiteral("Text1"))->palette();
    EXPECT_EQ(colours.color(QPalette::Text), QColor(200, 0, 0));
    EXPECT_EQ(colours.color(QPalette::Base), QColor(255, 255, 200));

    settings.picture.characters.backgroundOn = true;
    SchemeDesigner withBackground(settings);
    EXPECT_TRUE(withBackground.previewText().startsWith(QString(16, QChar(u'□')) + QStringLiteral("\r\n")));
}

TEST(SchemeDesigner, WindowIsFixedWithItsControlsInPlace) {
    ProgramSettings settings;
    SchemeDesigner designer(settings);
    EXPECT_EQ(designer.size(), QSize(418, 362));
    EXPECT_EQ(designer.minimumSize(), designer.maximumSize());
    EXPECT_FALSE(designer.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(designer.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(designer.windowFlags() & Qt::WindowCloseButtonHint);
    // Each arrow lies on the side of the preview it points to.
    const QRect preview = designer.findChild<QTextEdit *>(QStringLiteral("Text1"))->geometry();
    const auto button = [&](const char *name) {
        return designer.findChild<QPushButton *>(QString::fromLatin1(name))->geometry();
    };
    EXPECT_LT(button("RainButton1_0").right(), preview.left());
    EXPECT_LT(button("RainButton1_1").bottom(), preview.top());
    EXPECT_GT(button("RainButton1_2").left(), preview.right());
    EXPECT_GT(button("RainButton1_3").top(), preview.bottom());
    for (const char *name :
         {"RainButton1_0", "RainButton1_1", "RainButton1_2", "RainButton1_3", "RainButton2_0", "RainButton2_1"}) {
        EXPECT_TRUE(designer.findChild<QPushButton *>(QString::fromLatin1(name))->text().isEmpty()) << name;
        EXPECT_FALSE(designer.findChild<QPushButton *>(QString::fromLatin1(name))->icon().isNull()) << name;
    }
}

TEST(SchemeDesigner, OpenRunsTheWindowModallyAndCentred) {
    ProgramSettings settings;
    QWidget owner;
    bool seen = false;
    // The window is driven from inside its own event loop; anything still open is closed, so a
    // failure can never leave the test waiting.
    QTimer::singleShot(0, [&] {
        auto *designer = qobject_cast<SchemeDesigner *>(QApplication::activeModalWidget());
        if (designer) {
            seen = true;
            EXPECT_TRUE(designer->isModal());
            const QRect screen = designer->screen()->availableGeometry();
            EXPECT_LE((designer->frameGeometry().center() - screen.center()).manhattanLength(), 40);
            designer->clickArrow(SchemeDesigner::Left);
            designer->clickOkCancel(0);
        }
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
                dialog->reject();
    });
    OpenSchemeDesigner(settings, &owner);
    EXPECT_TRUE(seen);
    EXPECT_EQ(settings.scheme, (Scheme{1, 2}));
}

// The labels tell where the glyph stands, so the picture must never move under them: not by the wheel,
// nor by the keys of the preview, which has the focus when the window opens.
TEST(SchemeDesigner, NoInputScrollsThePreview) {
    ProgramSettings settings;
    SchemeDesigner designer(settings);
    designer.show();
    QApplication::setActiveWindow(&designer);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&designer));
    auto *text1 = designer.findChild<QTextEdit *>(QStringLiteral("Text1"));
    EXPECT_EQ(QApplication::focusWidget(), text1);
    EXPECT_EQ(text1->document()->blockCount(), 16);
    const QImage before = text1->grab().toImage();

    const auto wheel = [&](QPoint angle) {
        const QPointF at = text1->viewport()->rect().center();
        QWheelEvent event(at, text1->viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(text1->viewport(), &event);
    };
    wheel({0, -120});
    wheel({0, -1200});
    wheel({-120, 0});
    // The arrow keys move the glyph (their own test); the others must not scroll.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_PageDown, Qt::Key_End})
        QTest::keyClick(text1, key);
    QTest::keyClick(text1, Qt::Key_End, Qt::ControlModifier);
    QTest::mouseMove(text1->viewport(), QPoint(5, 5));
    QTest::mousePress(text1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(text1->viewport(), text1->viewport()->rect().bottomRight() + QPoint(20, 20));
    QTest::mouseRelease(text1->viewport(), Qt::LeftButton, {}, text1->viewport()->rect().bottomRight());
    QTextCursor none(text1->document());
    text1->setTextCursor(none); // the selection made by the drag, not a move, is all that may differ

    EXPECT_EQ(text1->verticalScrollBar()->value(), 0);
    EXPECT_EQ(text1->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(text1->grab().toImage(), before);
    // Not by a pixel either: the whole picture fits the box.
    EXPECT_EQ(text1->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(text1->horizontalScrollBar()->maximum(), 0);
}

TEST(SchemeDesigner, PreviewFitsItsBoxInAFontWithTwoColumnCells) {
    ProgramSettings settings;
    SchemeDesigner designer(settings);
    designer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
    auto *text1 = designer.findChild<QTextEdit *>(QStringLiteral("Text1"));
    const QFontInfo face(text1->font());
    EXPECT_EQ(face.family(), QStringLiteral("AR PL SungtiL GB"));
    const QFontMetricsF metrics(text1->font());
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("■")), 2 * metrics.horizontalAdvance(QLatin1Char(' ')));
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("□")), 2 * metrics.horizontalAdvance(QLatin1Char(' ')));

    // The last character of the last row lies inside the box.
    QTextCursor end(text1->document());
    end.movePosition(QTextCursor::End);
    end.movePosition(QTextCursor::PreviousCharacter);
    const QRect last = text1->cursorRect(end);
    EXPECT_TRUE(text1->viewport()->rect().contains(last)) << last.x() << "," << last.y() << " " << last.height();
    EXPECT_EQ(end.blockNumber(), 15);
}
