/*
 * Paints a scale beside a column and fills that column with liquid up to the value. The scale goes
 * into the meter's own picture, the liquid into the child picture progressMB1, so a new value can
 * repaint the column without touching the scale. InitProgress1 sizes both, paints the scale and
 * resets the alarm; showValue then stores the value, has progressShow1 redraw column and label
 * from it, and runs the alarm check. InitProgress1 must come first, as progressShow1 takes the
 * strip and surface positions from the column's size.
 */
#include "bar_meter.h"

#include <QPainter>

#include "meter_rules.h"
#include "meter_texts.h"
#include "twips.h"
#include "twips_canvas.h"

namespace tavelin {

namespace {

constexpr int kSegments = 5;
constexpr int kBlockWidth = 150; // colour blocks and major ticks, right of the column
constexpr int kMinorTickLength = 100;
constexpr int kMinorTicks = 4;

// A tick is a black line with a white edge.
void Tick(TwipsCanvas &canvas, double x1, double x2, double y) {
    // Black goes first with the wider pen; in the other order it would cover the white line.
    canvas.setDrawWidth(2);
    canvas.setForeColor(Qt::black);
    canvas.line(x1, y, x2, y);
    canvas.setDrawWidth(1);
    canvas.setForeColor(Qt::white);
    canvas.line(x1, y, x2, y);
}

} // namespace

BarMeter::BarMeter(DialogService &dialogs, QWidget *parent)
    : MeterPicture(parent), progressMB1(new MeterPicture(this)),
      progressDataLabel1(MakeValueLabel(this, QStringLiteral("progressDataLabel1"), HeiFont(16), Qt::red)),
      progressBJTimer1(new QTimer(this)), alarm_(*progressBJTimer1, {progressDataLabel1}, dialogs) {
    setObjectName(QStringLiteral("progress1"));
    progressMB1->setObjectName(QStringLiteral("progressMB1"));
    progressBJTimer1->setObjectName(QStringLiteral("progressBJTimer1"));
}

// progressValue and progressLevel are not touched here: the label reads 0.00 while value() still
// gives the last value, until showValue stores a new one.
void BarMeter::InitProgress1(RectangleShape &frame1, RectangleShape &frame2) {
    setTwipsSize(kWidth, kHeight);
    progressMB1->setBackground(kColumnBackground);
    progressMB1->setTwipsSize(kColumnWidth, kColumnHeight);
    progressMB1->setTwipsPosition(kColumnLeft, kColumnTop);
    // 6000 / 5 = 1200 twips. The minor ticks divide it by 6, giving 200, which is also a fifth of
    // a 1000-twip segment of the column.
    const int step = Truncate(kHeight / 5.0);

    TwipsCanvas canvas(drawingImage(), meter_texts::WindowFont());
    PaintGradientBackground(canvas, kWidth, kHeight);
    QFont bold = canvas.font();
    bold.setBold(true);
    canvas.setFont(bold);

    // The column's place and size as the column holds them.
    const double l = progressMB1->twipsLeft(), w = progressMB1->twipsWidth();
    const double t = progressMB1->twipsTop(), h = progressMB1->twipsHeight();
    const double right = l + w;
    for (int i = 1; i <= kSegments; ++i) {
        canvas.setDrawWidth(1);
        canvas.setForeColor(BarBlockColor(i));
        // With a column top of 500 and height of 5000, block 1 spans 510 to 1480 and block 2
        // starts at 1510, which leaves a gap of 30 twips.
        canvas.fillBox(right, Truncate((i - 1) * h / kSegments) + t + 10, right + kBlockWidth,
                       Truncate(i * h / kSegments) + t - 20);
        const int segmentTop = RoundEven(Truncate((i - 1) * h / kSegments) + t + 10);

        canvas.setPosition(right + kBlockWidth, (i - 1) * h / kSegments + t - 50);
        canvas.setForeColor(Qt::black);
        // The scale falls from top to bottom: i = 1 prints 1.00 and i = 5 prints 0.20. The 0.00
        // mark has no block of its own and follows after the loop.
        canvas.print(ScaleText((6 - i) * (1 / 5.0)));

        Tick(canvas, right, right + kBlockWidth, Truncate((i - 1) * h / kSegments) + t + 10);
        for (int k = 1; k <= kMinorTicks; ++k)
            Tick(canvas, right, right + kMinorTickLength, Truncate(step * k / 6.0 + segmentTop));
    }
    Tick(canvas, right, right + kBlockWidth, h + t - 10);
    canvas.setPosition(right + kBlockWidth, h + t - 100);
    canvas.setForeColor(Qt::black);
    canvas.print(ScaleText(0));

    // The font is set before the caption is measured, since its width decides where it is centred.
    // The label height further down is measured in this font too.
    canvas.setFont(SongFont(10, true));
    canvas.setPosition((kWidth - canvas.textWidth(meter_texts::kQuantity)) / 2, t - 300);
    canvas.print(meter_texts::kQuantity);
    imageChanged();

    PlaceDoubleFrame(frame1, frame2, *this);

    progressDataLabel1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    progressDataLabel1->setText(ScaleText(0));
    const double labelHeight = 2 * canvas.textHeight(QStringLiteral("%"));
    // Centres the label in the space under the column. With 500 twips left there and a label 400
    // high, the top is 50 + 5500 = 5550.
    const double labelTop = (kHeight - t - h - labelHeight) / 2 + (t + h);
    progressDataLabel1->setGeometry(TwipsRect(0, static_cast<int>(labelTop), kWidth, static_cast<int>(labelHeight)));
    progressDataLabel1->setHidden(false);
    alarm_.reset();
}

void BarMeter::progressShow1() {
    // The strips are painted from the surface downwards, so without clearing, a falling value
    // would leave the old liquid standing above the new surface.
    progressMB1->clear();
    progressDataLabel1->setText(ValueText(progressValue));
    progressLevel = BarLevel(progressValue);

    // In pixels of the column. Each strip is the area its 2-pixel outline covers, both edges included,
    // drawn left to right so that each strip overlaps the one before.
    const int yTop = LiquidSurfaceY(progressLevel, progressMB1->twipsHeight());
    // At level 0 the surface gets this same row, just past the last row of a column of that many
    // pixels, so no liquid shows.
    const int yBottom = RoundEven(progressMB1->twipsHeight() / double(kTwipsPerPixel));
    QPainter painter(&progressMB1->drawingImage());
    for (const LiquidStrip &strip : LiquidStrips(progressMB1->twipsWidth()))
        painter.fillRect(QRect(QPoint(strip.left, yTop), QPoint(strip.right, yBottom)), strip.color);
    progressMB1->imageChanged();
}

void BarMeter::showValue(float value) {
    progressValue = value;
    progressShow1();
    alarm_.check(value);
}

} // namespace tavelin
