// The meter demo window: its set-up, new values, the needle, the alarms and the value source.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

#include "meter_demo_window.h"
#include "meter_random.h"
#include "meter_rules.h"
#include "scripted_dialog_service.h"

namespace tavelin {
namespace {

using testing::AskedDialog;
using testing::ScriptedDialogService;

// Checks a window with an analog, a digital and a bar meter that all take the same value through
// showValue(). A new value rewrites the labels at once, while the needle follows one degree per
// timer tick and each meter's alarm blinks on a timer of its own. The tests mostly call the step
// and tick methods directly, so they need no real time and can count every angle and beep. Beeps
// and dialogs are recorded by the scripted service, which has to outlive the window. The values
// behind the button come from a generator that belongs to the program, so its sequence runs on
// from one window to the next.
class MeterDemoWindowTest : public ::testing::Test {
protected:
    ScriptedDialogService dialogs;
    std::unique_ptr<MeterDemoWindow> window = std::make_unique<MeterDemoWindow>(dialogs);

    // The lookup needs both the name and the type to match. A miss is recorded as a failure and
    // gives null, so the name must belong to a child of type T.
    template <class T = QLabel> T *child(const char *name) const {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char *name) const { return child(name)->text(); }
    QTimer *timer(const char *name) const { return child<QTimer>(name); }
    LineShape *needle() const { return child<LineShape>("BiaoZheng1"); }
    // Counts the beeps asked for since the test began; nothing resets the record between steps.
    qsizetype beeps() const { return dialogs.textsOf(AskedDialog::Kind::Beep).size(); }

    // Ticks the needle timer until it stops; returns the angles it passed through.
    std::vector<int> runNeedle() {
        // The steps are taken by hand without running the event loop. The limit of 200 ends the
        // loop if the needle never reaches its target, and is well above the 107 steps of the
        // longest run here.
        std::vector<int> angles;
        for (int guard = 0; guard < 200 && timer("BiaoTimer1")->isActive(); ++guard) {
            window->analogMeter().stepNeedle();
            angles.push_back(window->analogMeter().angle());
        }
        return angles;
    }
    // Three meters give four texts, because the digital meter draws its value in two layers.
    QStringList valueTexts() const {
        return {text("BiaoDataLabel1"), text("DigitalDataLabel1"), text("DigitalDataLabel2"),
                text("progressDataLabel1")};
    }
};

TEST_F(MeterDemoWindowTest, LoadShowsTheMetersAtRest) {
    EXPECT_EQ(window->objectName(), QStringLiteral("Form14"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ads"));
    EXPECT_EQ(text("Label4"), QStringLiteral("模拟表"));
    EXPECT_EQ(text("Label3"), QStringLiteral("数字表"));
    EXPECT_EQ(text("Label1"), QStringLiteral("上限报警:0.9v"));
    EXPECT_EQ(text("Label2"), QStringLiteral("下限报警:0.1v"));
    EXPECT_EQ(child<QPushButton>("Command1")->text(), QStringLiteral("点我"));
    EXPECT_EQ(valueTexts(), QStringList(4, QStringLiteral("0.00")));

    EXPECT_EQ(window->analogMeter().angle(), 30);
    // The line starts at the pivot and is about 1690 long. At 30 degrees above the horizontal it
    // reaches 1690 × cos 30° ≈ 1464 to the left and 1690 × sin 30° = 845 up: 1944 - 1464 = 480 and
    // 2110 - 845 = 1265, as y grows downwards.
    EXPECT_EQ(needle()->line(), QLineF(1944, 2110, 480, 1265));
    EXPECT_EQ(needle()->color(), QColor(Qt::red));
    EXPECT_EQ(child<LineShape>("DigitalLine1")->line(), QLineF(0, 960, 4200, 960));

    EXPECT_EQ(timer("BiaoTimer1")->interval(), 50);
    // At rest no timer runs; the intervals are set beforehand so that a later start needs none.
    for (const char *name : {"BiaoTimer1", "BiaoBJTimer1", "DigitalBJTimer1", "progressBJTimer1"})
        EXPECT_FALSE(timer(name)->isActive()) << name;
    for (const char *name : {"BiaoBJTimer1", "DigitalBJTimer1", "progressBJTimer1"})
        EXPECT_EQ(timer(name)->interval(), 400) << name;
}

TEST_F(MeterDemoWindowTest, ControlsStandWhereTheLayoutPutsThem) {
    // Positions are in pixels relative to each control's parent. The second digital label sits one
    // pixel right of and below the first, which is why both layers can be seen.
    const struct {
        const char *name;
        QRect pixels;
    } cases[] = {
        {"Biao1", {16, 56, 280, 153}},           {"Digital1", {400, 56, 280, 113}},
        {"progress1", {320, 248, 100, 400}},     {"progressMB1", {6, 33, 33, 333}},
        {"Command1", {512, 272, 81, 33}},        {"BiaoShape1", {11, 51, 290, 163}},
        {"BiaoShape2", {13, 53, 286, 159}},      {"DigitalDataLabel1", {0, 0, 276, 113}},
        {"DigitalDataLabel2", {1, 1, 276, 113}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(child<QWidget>(c.name)->geometry(), c.pixels) << c.name;
    EXPECT_EQ(child("BiaoDataLabel1")->pos(), QPoint(186, 120));
    // The bar's value label spans the meter and is centred in the strip below the column (rows 366 to 400).
    const QRect barLabel = child("progressDataLabel1")->geometry();
    // The column ends at 33 + 333 = 366 and the meter at 400, so the middle is (366 + 400) / 2 =
    // 383. The tolerance of one allows for rounding to whole pixels.
    EXPECT_EQ(barLabel.left(), 0);
    EXPECT_EQ(barLabel.width(), 100);
    EXPECT_NEAR(barLabel.center().y(), 383, 1);
    EXPECT_EQ(child("Label6_0")->pos(), QPoint(520, 352));
    // The window at its designed size, grown to hold the bar meter, which reaches below it.
    EXPECT_EQ(window->width(), 894);
    // The bar meter ends at 248 + 400 = 648, below the designed height of 634, so the window has
    // to be taller than that.
    EXPECT_GT(window->height(), 634);
    EXPECT_TRUE(window->rect().contains(window->childrenRect()));
    // The frames lie under their meter, the black one lowest.
    const QObjectList &order = window->children();
    // Among siblings a later child is drawn over an earlier one, so the order of the child list is
    // the stacking order.
    EXPECT_LT(order.indexOf(child<QWidget>("progressShape1")), order.indexOf(child<QWidget>("progressShape2")));
    EXPECT_LT(order.indexOf(child<QWidget>("progressShape2")), order.indexOf(child<QWidget>("progress1")));
}

TEST_F(MeterDemoWindowTest, SecondFrameIsDrawnInTheTextBoxBackgroundAndStandsOutFromTheFace) {
    window->show();
    const QColor face = window->palette().color(QPalette::Window);
    for (const char *name : {"BiaoShape2", "DigitalShape2", "progressShape2"}) {
        SCOPED_TRACE(name);
        auto *frame = child<RectangleShape>(name);
        EXPECT_EQ(frame->color(), window->palette().color(QPalette::Base));
        EXPECT_NE(frame->color(), face);
        EXPECT_EQ(frame->borderWidth(), 3);
        // On screen: the pixel just outside the meter, inside the black outer frame.
        const QWidget *meter = frame->parentWidget()->findChild<QWidget *>(QString::fromLatin1(name).chopped(6) + u'1');
        // Cutting the six characters of "Shape2" and adding 1 turns BiaoShape2 into Biao1, the
        // meter which that frame surrounds.
        ASSERT_NE(meter, nullptr);
        const QImage shot = window->grab().toImage();
        // For the analog meter, whose top is at 56, this samples row 54, inside the second frame's
        // border on rows 53 to 55. The later sample at row 51 falls on the strip of black frame
        // that still shows above it. Going 20 pixels along keeps both clear of the corners.
        const QPoint outside = meter->geometry().topLeft() + QPoint(20, -2);
        EXPECT_EQ(QColor(shot.pixel(outside)), frame->color());
        EXPECT_EQ(QColor(shot.pixel(meter->geometry().topLeft() + QPoint(20, -5))), QColor(Qt::black));
    }
}

TEST_F(MeterDemoWindowTest, NewValueIsWrittenToAllMetersAndStartsTheNeedle) {
    window->showValue(0.537f);
    EXPECT_EQ(valueTexts(), QStringList(4, QStringLiteral("0.537")));
    // The bar level is a whole percentage with the rest cut off: 53.7 becomes 53, not 54.
    EXPECT_EQ(window->barMeter().level(), 53);
    EXPECT_TRUE(timer("BiaoTimer1")->isActive());
    // 0.537 lies between the limits of 0.1 and 0.9, so no alarm starts.
    for (const char *name : {"BiaoBJTimer1", "DigitalBJTimer1", "progressBJTimer1"})
        EXPECT_FALSE(timer(name)->isActive()) << name;
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(MeterDemoWindowTest, NeedleTurnsOneDegreePerTickAndStopsOnTarget) {
    window->showValue(0.9f);
    const std::vector<int> angles = runNeedle();
    // The needle targets in these tests fit 30 + 120 × value, cut to whole degrees: 0.5 gives 90
    // and 0.05 gives 36. As a float 0.9 is slightly too small, so the target is 137 and not 138,
    // which is 107 steps from 30.
    ASSERT_EQ(angles.size(), 107u);
    for (std::size_t i = 0; i < angles.size(); ++i)
        EXPECT_EQ(angles[i], 31 + static_cast<int>(i));
    EXPECT_EQ(window->analogMeter().angle(), 137);
    EXPECT_EQ(needle()->line(), NeedleLine(137));

    // A tick that finds the needle on target changes nothing.
    window->analogMeter().stepNeedle();
    EXPECT_EQ(window->analogMeter().angle(), 137);
    EXPECT_EQ(needle()->line(), NeedleLine(137));
}

TEST_F(MeterDemoWindowTest, NewValueWhileTurningRetargetsFromWhereTheNeedleStands) {
    window->showValue(0.9f);
    // Twenty steps from 30 bring the needle to 50, well short of 137, so the new target is set in
    // mid-turn.
    for (int i = 0; i < 20; ++i)
        window->analogMeter().stepNeedle();
    ASSERT_EQ(window->analogMeter().angle(), 50);
    window->showValue(0.05f); // target 36
    const std::vector<int> angles = runNeedle();
    // From 50 down to 36 takes 14 steps, the first of them to 49: the needle turns back at once
    // without finishing the old move or returning to rest.
    ASSERT_EQ(angles.size(), 14u);
    EXPECT_EQ(angles.front(), 49);
    EXPECT_EQ(angles.back(), 36);
}

TEST_F(MeterDemoWindowTest, NeedleTimerDrivesTheNeedle) {
    window->showValue(0.5f);
    timer("BiaoTimer1")->setInterval(0); // fire on every pass of the event loop, not in real time
    // The way from 30 to 90 takes 60 ticks; the limit of 500 passes leaves ample room and still
    // ends the loop if the timer does not stop itself.
    for (int guard = 0; guard < 500 && timer("BiaoTimer1")->isActive(); ++guard)
        QCoreApplication::processEvents();
    EXPECT_EQ(window->analogMeter().angle(), 90);
    EXPECT_FALSE(timer("BiaoTimer1")->isActive());
}

TEST_F(MeterDemoWindowTest, AlarmBlinksEachMeterAndBeepsPerTick) {
    window->showValue(0.95f);
    for (const char *name : {"BiaoBJTimer1", "DigitalBJTimer1", "progressBJTimer1"})
        EXPECT_TRUE(timer(name)->isActive()) << name;
    // Starting the alarm makes no sound; the beep comes with each tick.
    EXPECT_EQ(beeps(), 0);

    window->analogMeter().alarm().tick();
    EXPECT_TRUE(child("BiaoDataLabel1")->isHidden());
    EXPECT_EQ(beeps(), 1);
    window->barMeter().alarm().tick();
    EXPECT_TRUE(child("progressDataLabel1")->isHidden());
    EXPECT_FALSE(child("DigitalDataLabel1")->isHidden()); // the meters blink independently
    window->analogMeter().alarm().tick();
    EXPECT_FALSE(child("BiaoDataLabel1")->isHidden());
    // Two analog ticks and one bar tick add up to three beeps, so a tick that shows the label
    // again beeps as well.
    EXPECT_EQ(beeps(), 3);

    // Back inside the limits: every label shows and every blink timer stops.
    window->analogMeter().alarm().tick();
    window->showValue(0.5f);
    for (const char *name : {"BiaoDataLabel1", "DigitalDataLabel1", "DigitalDataLabel2", "progressDataLabel1"})
        EXPECT_FALSE(child(name)->isHidden()) << name;
    for (const char *name : {"BiaoBJTimer1", "DigitalBJTimer1", "progressBJTimer1"})
        EXPECT_FALSE(timer(name)->isActive()) << name;
}

TEST_F(MeterDemoWindowTest, DigitalLayersBlinkTogetherFollowingTheBlackLayer) {
    window->showValue(0.1f);
    QLabel *black = child("DigitalDataLabel1");
    QLabel *white = child("DigitalDataLabel2");
    window->digitalMeter().alarm().tick();
    EXPECT_TRUE(black->isHidden());
    EXPECT_TRUE(white->isHidden());
    white->setHidden(false); // out of step: the black layer leads
    // The black layer is hidden and the white one shown at this point. Toggling each on its own
    // would leave them opposite; following the black layer shows both.
    window->digitalMeter().alarm().tick();
    EXPECT_FALSE(black->isHidden());
    EXPECT_FALSE(white->isHidden());
    window->digitalMeter().alarm().tick();
    EXPECT_TRUE(black->isHidden());
    EXPECT_TRUE(white->isHidden());
}

TEST_F(MeterDemoWindowTest, RunningTimersKeepRunningWhenEnabledAgain) {
    window->showValue(0.95f);
    // Starting a running QTimer again stops it and registers it anew, which would put off its next
    // tick. An unchanged id is the sign that the timer was left alone.
    const int needleTimer = timer("BiaoTimer1")->timerId();
    const int analogBlink = timer("BiaoBJTimer1")->timerId();
    const int digitalBlink = timer("DigitalBJTimer1")->timerId();
    // The value jumps from above the upper limit to below the lower one, so the alarm has no
    // normal value in between that would stop it.
    window->showValue(0.05f);
    EXPECT_EQ(timer("BiaoTimer1")->timerId(), needleTimer);
    EXPECT_EQ(timer("BiaoBJTimer1")->timerId(), analogBlink);
    EXPECT_EQ(timer("DigitalBJTimer1")->timerId(), digitalBlink);
    EXPECT_TRUE(timer("progressBJTimer1")->isActive()); // drawn afresh, then started again
}

TEST_F(MeterDemoWindowTest, ButtonTakesTheNextValueOfTheProgramGenerator) {
    // This separate generator is taken before the click and then stepped in parallel, so the test
    // holds wherever earlier tests left the program's sequence.
    MeterRandom expected = ProgramMeterRandom();
    QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_EQ(valueTexts(), QStringList(4, ValueText(expected.next())));
    window->showNewValue();
    EXPECT_EQ(valueTexts(), QStringList(4, ValueText(expected.next())));
}

TEST_F(MeterDemoWindowTest, SecondOpeningStartsAtRestAndContinuesTheSequence) {
    MeterRandom expected = ProgramMeterRandom();
    window->showNewValue();
    window->showNewValue();
    // The needle is run to its target first, so that the angle of 30 in the next window cannot be
    // a leftover of one that never moved.
    runNeedle();
    // Two draws match the two values already shown, which makes the next one the third.
    expected.next();
    expected.next();
    window = std::make_unique<MeterDemoWindow>(dialogs);

    EXPECT_EQ(window->analogMeter().angle(), 30);
    EXPECT_EQ(valueTexts(), QStringList(4, QStringLiteral("0.00")));
    window->showNewValue();
    const float third = expected.next();
    EXPECT_EQ(valueTexts(), QStringList(4, ValueText(third)));
    // The meter keeps the value itself and not the rounded text, so the floats can be compared
    // exactly.
    EXPECT_EQ(window->analogMeter().value(), third);
}

TEST(OpenMeterDemoWindow, ShowsTheWindowMaximisedAndModalUntilClosed) {
    testing::ScriptedDialogService dialogs;
    QWidget owner;
    bool seen = false, maximised = false, modal = false;
    // The call below returns only when the window is closed, so the check is queued to run inside
    // its event loop. It notes the state in flags before closing, and these are tested afterwards.
    QTimer::singleShot(0, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<MeterDemoWindow *>(top); window && window->isVisible()) {
                seen = true;
                maximised = window->isMaximized();
                modal = window->isModal() && QApplication::activeModalWidget() == window;
                window->close();
            }
        }
    });
    OpenMeterDemoWindow(dialogs, &owner);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(maximised);
    EXPECT_TRUE(modal);
}

} // namespace
} // namespace tavelin
