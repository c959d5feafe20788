/*
 * Shows the value as two labels with the same text, one shifted against the other to give the
 * digits a shadow, above a rule and a painted caption. InitDigital1 paints the panel, places the
 * layers and resets the alarm; showValue then writes both layers and runs the alarm check. The
 * value itself is not stored.
 */
#include "digital_meter.h"

#include "meter_rules.h"
#include "meter_texts.h"
#include "twips.h"
#include "twips_canvas.h"

namespace tavelin {

namespace {
constexpr int kLayerOffset = 25;
constexpr int kLayerWidth = 4150;
constexpr int kCaptionTop = 1195;

void PlaceLayer(QLabel &label, int offset) {
    // Both layers have the same size and right alignment, so their digits differ by the offset
    // alone: the right edges lie at 4150 and 4175 of 4200 twips.
    label.setGeometry(TwipsRect(offset, offset, kLayerWidth, DigitalMeter::kHeight));
    label.setAlignment(Qt::AlignRight | Qt::AlignTop);
}
} // namespace

// alarm_ is initialised last and receives both layers, so that the shadow is handled together with
// the digits.
DigitalMeter::DigitalMeter(DialogService &dialogs, QWidget *parent)
    : MeterPicture(parent),
      DigitalDataLabel1(MakeValueLabel(this, QStringLiteral("DigitalDataLabel1"), HeiFont(48, true), Qt::black)),
      DigitalDataLabel2(MakeValueLabel(this, QStringLiteral("DigitalDataLabel2"), HeiFont(48, true), Qt::white)),
      DigitalLine1(new LineShape(this)), DigitalBJTimer1(new QTimer(this)),
      alarm_(*DigitalBJTimer1, {DigitalDataLabel1, DigitalDataLabel2}, dialogs) {
    setObjectName(QStringLiteral("Digital1"));
    DigitalLine1->setObjectName(QStringLiteral("DigitalLine1"));
    DigitalBJTimer1->setObjectName(QStringLiteral("DigitalBJTimer1"));
    // The white layer lies over the black one, which shows as a dark edge above and left of the digits.
    DigitalDataLabel2->raise();
}

void DigitalMeter::InitDigital1(RectangleShape &frame1, RectangleShape &frame2) {
    setTwipsSize(kWidth, kHeight);
    TwipsCanvas canvas(drawingImage(), meter_texts::WindowFont());
    PaintGradientBackground(canvas, kWidth, kHeight);
    PlaceLayer(*DigitalDataLabel1, 0);
    PlaceLayer(*DigitalDataLabel2, kLayerOffset);
    PlaceDoubleFrame(frame1, frame2, *this);
    for (QLabel *layer : {DigitalDataLabel1, DigitalDataLabel2}) {
        layer->setText(ScaleText(0));
        layer->setHidden(false);
    }

    canvas.setForeColor(Qt::black);
    canvas.setFont(SongFont(10, true));
    // Centred by the width in the font just set; the top at 1195 puts the caption below the rule
    // at 960.
    canvas.setPosition((kWidth - canvas.textWidth(meter_texts::kQuantity)) / 2, kCaptionTop);
    canvas.print(meter_texts::kQuantity);
    imageChanged();

    DigitalLine1->setLine(QLineF(0, kRuleY, kWidth, kRuleY));
    alarm_.reset();
}

void DigitalMeter::showValue(float value) {
    // Both layers need the same text, or the shadow would show other digits.
    DigitalDataLabel1->setText(ValueText(value));
    DigitalDataLabel2->setText(ValueText(value));
    alarm_.check(value);
}

} // namespace tavelin
