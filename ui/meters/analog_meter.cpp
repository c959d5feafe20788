/*
 * Paints a dial with band, rim, ticks, caption and hub into the meter's picture and turns a
 * separate needle line over it. InitBiao1 paints and puts the needle at rest. showValue stores the
 * value, writes the label, starts BiaoTimer1 and runs the alarm check. On that timer's timeout
 * stepNeedle works out the target afresh from BiaoValue and moves BiaoAngle towards it, so the
 * label changes at once, the needle follows, and a new value during a turn redirects it. InitBiao1
 * has to come before the first showValue, because it sets the rest angle and the timer interval.
 */
#include "analog_meter.h"

#include <cmath>

#include "meter_rules.h"
#include "meter_texts.h"
#include "twips.h"
#include "twips_canvas.h"

namespace tavelin {

namespace {

constexpr int kCx = kDialCentreX;
constexpr int kCy = kDialCentreY;
constexpr int kBandRadius = 1840;   // middle of the coloured band
constexpr int kBandThickness = 150; // in arcs one twip apart
constexpr int kRimRadius = 2140;
constexpr int kMajorTickRadius = 1860;
constexpr int kMinorTickRadius = 1840;
constexpr int kTickInnerRadius = 1780;
constexpr int kMajorDivisions = 5;
constexpr int kMinorDivisions = 5;
// 120 / 5 = 24 degrees between labelled ticks and 24 / 5 = 4.8 between the small ones.
constexpr float kMajorStep = float(kScaleDegrees) / kMajorDivisions; // degrees, as 32-bit floats
constexpr float kMinorStep = kMajorStep / kMinorDivisions;
constexpr int kShades = 80; // grey steps of the rim's and the hub's shaded rings

// Degrees count clockwise from the left end of the horizontal: 0 lies left of the centre, 90
// straight up, 150 to the upper right. The arcs use the opposite sense, counter-clockwise from the
// right.
QPointF DialPoint(double radius, float degrees) {
    const double radians = degrees * kPiApprox / 180;
    return {kCx - radius * std::cos(radians), kCy - radius * std::sin(radians)};
}

QColor Grey(int g) {
    return {g, g, g};
}

} // namespace

// alarm_ is declared last in the class and so is initialised last; it takes the blink timer and
// the label, which must exist by then.
AnalogMeter::AnalogMeter(DialogService &dialogs, QWidget *parent)
    : MeterPicture(parent), BiaoZheng1(new LineShape(this)),
      BiaoDataLabel1(MakeValueLabel(this, QStringLiteral("BiaoDataLabel1"), HeiFont(16), Qt::red)),
      BiaoTimer1(new QTimer(this)), BiaoBJTimer1(new QTimer(this)), alarm_(*BiaoBJTimer1, {BiaoDataLabel1}, dialogs) {
    setObjectName(QStringLiteral("Biao1"));
    BiaoZheng1->setObjectName(QStringLiteral("BiaoZheng1"));
    BiaoTimer1->setObjectName(QStringLiteral("BiaoTimer1"));
    BiaoBJTimer1->setObjectName(QStringLiteral("BiaoBJTimer1"));
    // Connected here and not in InitBiao1, since a repeated set-up would add a second connection
    // and turn the needle two degrees per tick.
    connect(BiaoTimer1, &QTimer::timeout, this, &AnalogMeter::stepNeedle);
}

void AnalogMeter::InitBiao1(RectangleShape &frame1, RectangleShape &frame2) {
    setBackground(QColor(255, 192, 192));
    setTwipsSize(kWidth, kHeight);
    BiaoZheng1->setColor(Qt::red);

    TwipsCanvas canvas(drawingImage(), meter_texts::WindowFont());
    PaintGradientBackground(canvas, kWidth, kHeight);
    PlaceDoubleFrame(frame1, frame2, *this);

    alarm_.reset();
    BiaoTimer1->setInterval(kNeedleIntervalMs);
    BiaoTimer1->stop();
    // BiaoValue keeps its old value here. That does not move the needle, because the timer is
    // stopped and showValue stores a new value before starting it.
    BiaoAngle = kNeedleRestAngle;

    canvas.setDrawWidth(4);
    for (int i = 1; i <= kMajorDivisions; ++i) {
        canvas.setForeColor(DialBandColor(i));
        // Radii run from 1766 to 1915. DialBandAngle falls as its argument grows, so the arc
        // starts at angle i and runs counter-clockwise to i - 1.
        for (int j = 1; j <= kBandThickness; ++j)
            canvas.arc(kCx, kCy, kBandRadius - kBandThickness / 2 + j, DialBandAngle(i), DialBandAngle(i - 1));
    }

    // The rim: a ring shading from dark outside to white, then one from white back to dark.
    const double a0 = (1 - kScaleDegrees / 180) * kPiApprox / 2;
    const double a1 = kPiApprox - a0;
    const int rimArcs = RoundEven(kBandThickness / 2.0);
    // 75 arcs share 80 shades, so the step is 0.9375: k = 1 gives shade 1 and grey 3, k = 75 gives
    // shade 80 and grey 255.
    const double rimShadeStep = kBandThickness / 2.0 / kShades;
    for (int k = 1; k <= rimArcs; ++k) {
        canvas.setForeColor(Grey(RoundEven(Truncate(k / rimShadeStep) * 255.0 / kShades)));
        canvas.arc(kCx, kCy, kRimRadius - k, a0, a1);
    }
    for (int k = 1; k <= rimArcs; ++k) {
        canvas.setForeColor(Grey(RoundEven(255 - Truncate(k / rimShadeStep) * 255.0 / kShades)));
        canvas.arc(kCx, kCy, kRimRadius - k - rimArcs, a0, a1);
    }

    // Each tick is a black line with a white edge.
    canvas.setForeColor(Qt::white);
    QFont bold = canvas.font();
    bold.setBold(true);
    canvas.setFont(bold);
    // The wider white pass comes first so that the narrower black one leaves its edges showing.
    // Labels belong to one pass, or they would be printed twice.
    drawTicks(canvas, true, 3, 2);
    canvas.setForeColor(Qt::black);
    drawTicks(canvas, false, 2, 1);

    // At rest the end points are rounded to whole twips, (1944, 2110) to (480, 1265); stepNeedle
    // later uses them unrounded.
    const QLineF needle = NeedleLine(BiaoAngle);
    BiaoZheng1->setLine(
        QLineF(RoundEven(needle.x1()), RoundEven(needle.y1()), RoundEven(needle.x2()), RoundEven(needle.y2())));

    canvas.setPosition(kCx - canvas.textWidth(meter_texts::kQuantity) / 2,
                       kCy - 5 * canvas.textWidth(QStringLiteral("%")));
    canvas.print(meter_texts::kQuantity);

    // The hub: a shaded half ring around a white half disc.
    canvas.setDrawWidth(4);
    // The same shading as the rim with 50 arcs per ring: radii 299 to 250 brighten, 249 to 200
    // darken again.
    const int hubArcs = RoundEven(kHubRadius / 6.0);
    const double hubShadeStep = kHubRadius / 6.0 / kShades;
    for (int k = 1; k <= hubArcs; ++k) {
        canvas.setForeColor(Grey(RoundEven(Truncate(k / hubShadeStep) * 255.0 / kShades)));
        canvas.arc(kCx, kCy, kHubRadius - k, 0, kPiApprox);
    }
    for (int k = 1; k <= hubArcs; ++k) {
        canvas.setForeColor(Grey(RoundEven(255 - Truncate(k / hubShadeStep) * 255.0 / kShades)));
        canvas.arc(kCx, kCy, kHubRadius - k - hubArcs, 0, kPiApprox);
    }
    canvas.setForeColor(Qt::white);
    for (int k = 5; k <= RoundEven(kHubRadius / 2.0); ++k)
        canvas.arc(kCx, kCy, k, 0, kPiApprox);
    imageChanged();

    BiaoDataLabel1->move(TwipsPoint(kCx + 700, kCy - 400));
    BiaoDataLabel1->setText(ScaleText(0));
    BiaoDataLabel1->adjustSize();
    BiaoDataLabel1->setHidden(false);
}

void AnalogMeter::drawTicks(TwipsCanvas &canvas, bool withLabels, int majorWidth, int minorWidth) {
    // Kept because printing a label switches the pen to black; the tick itself must be drawn in
    // the caller's colour.
    const QColor tickColor = canvas.foreColor();
    for (int i = 1; i <= kMajorDivisions + 1; ++i) {
        for (int j = 1; j <= kMinorDivisions; ++j) {
            const bool major = j == 1;
            canvas.setDrawWidth(major ? majorWidth : minorWidth);
            const int outer = major ? kMajorTickRadius : kMinorTickRadius;
            // For i = 3, j = 2 this is 48 + 4.8 + 30 = 82.8 degrees. The sixth major tick lands on
            // 150, the end of the scale.
            const float degrees =
                static_cast<float>(i - 1) * kMajorStep + static_cast<float>(j - 1) * kMinorStep + kNeedleRestAngle;
            const QPointF p1 = DialPoint(outer, degrees);
            const QPointF p2 = DialPoint(kTickInnerRadius, degrees);
            const int x1 = RoundEven(p1.x()), y1 = RoundEven(p1.y());
            const int x2 = RoundEven(p2.x()), y2 = RoundEven(p2.y());
            if (major && withLabels) {
                canvas.setPosition(x1 - 200, y1 + 200);
                canvas.setForeColor(Qt::black);
                canvas.print(ScaleText((i - 1) / 5.0));
                canvas.setForeColor(tickColor);
            }
            if (i <= kMajorDivisions || major) // the scale ends at the last major tick
                canvas.line(x1, y1, x2, y2);
        }
    }
}

void AnalogMeter::showValue(float value) {
    BiaoValue = value;
    BiaoDataLabel1->setText(ValueText(value));
    BiaoDataLabel1->adjustSize();
    // Starting a running QTimer begins its interval again, so values arriving faster than 50 ms
    // would hold the needle still.
    if (!BiaoTimer1->isActive())
        BiaoTimer1->start();
    alarm_.check(value);
}

void AnalogMeter::stepNeedle() {
    BiaoTargetAngle = NeedleTargetAngle(BiaoValue);
    // A full sweep from 30 to 150 degrees takes 120 ticks, about six seconds.
    const NeedleStep step = StepNeedle(BiaoAngle, BiaoTargetAngle);
    BiaoAngle = step.angle;
    if (step.moved)
        BiaoZheng1->setLine(NeedleLine(BiaoAngle));
    // A needle already on its target needs no more ticks.
    if (step.arrived)
        BiaoTimer1->stop();
}

} // namespace tavelin
