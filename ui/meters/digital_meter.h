#pragma once
// The digital meter: the value in large shadowed digits over a rule and the caption.

#include <QLabel>
#include <QTimer>

#include "meter_widgets.h"

namespace tavelin {

class DigitalMeter : public MeterPicture {
public:
    static constexpr int kWidth = 4200; // twips
    static constexpr int kHeight = 1695;
    static constexpr int kRuleY = 960;

    DigitalMeter(DialogService &dialogs, QWidget *parent);

    // Draws the panel, sets both value layers to "0.00" and stops the blink timer.
    void InitDigital1(RectangleShape &frame1, RectangleShape &frame2);
    // A new value in both layers, then the alarm check.
    void showValue(float value);

    AlarmBlink &alarm() { return alarm_; }

private:
    QLabel *DigitalDataLabel1; // black layer
    QLabel *DigitalDataLabel2; // white layer, 25 twips right and down
    LineShape *DigitalLine1;
    QTimer *DigitalBJTimer1;
    AlarmBlink alarm_;
};

} // namespace tavelin
