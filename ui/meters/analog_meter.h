#pragma once
// The analog meter: a half-round dial with a five-colour band, drawn once per opening, and a red needle
// that turns one degree per tick towards the value.

#include <QLabel>
#include <QTimer>
#include <cstdint>

#include "meter_widgets.h"

namespace tavelin {

class AnalogMeter : public MeterPicture {
public:
    static constexpr int kWidth = 4200; // twips
    static constexpr int kHeight = 2300;
    static constexpr int kNeedleIntervalMs = 50;

    AnalogMeter(DialogService &dialogs, QWidget *parent);

    // Draws the whole dial, puts the needle on the 0.00 mark and the label to "0.00", stops both timers.
    void InitBiao1(RectangleShape &frame1, RectangleShape &frame2);
    // A new value: the label shows it, the needle starts turning, the alarm is checked.
    void showValue(float value);
    // One tick of the needle timer.
    void stepNeedle();

    float value() const { return BiaoValue; }
    std::int16_t angle() const { return BiaoAngle; }
    AlarmBlink &alarm() { return alarm_; }

private:
    void drawTicks(TwipsCanvas &canvas, bool withLabels, int majorWidth, int minorWidth);

    float BiaoValue = 0;
    std::int16_t BiaoAngle = 0;
    std::int16_t BiaoTargetAngle = 0;

    LineShape *BiaoZheng1;
    QLabel *BiaoDataLabel1;
    QTimer *BiaoTimer1;
    QTimer *BiaoBJTimer1;
    AlarmBlink alarm_;
};

} // namespace tavelin
