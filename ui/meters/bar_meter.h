#pragma once
// The bar meter: a column filled from the bottom like the liquid of a thermometer, beside a five-colour scale.

#include <QLabel>
#include <QTimer>
#include <cstdint>

#include "meter_widgets.h"

namespace tavelin {

class BarMeter : public MeterPicture {
public:
    static constexpr int kWidth = 1500; // twips
    static constexpr int kHeight = 6000;
    static constexpr int kColumnLeft = 100; // the column, in twips of the meter
    static constexpr int kColumnTop = 500;
    static constexpr int kColumnWidth = 500;
    static constexpr int kColumnHeight = 5000;
    static inline const QColor kColumnBackground{0, 192, 192};

    BarMeter(DialogService &dialogs, QWidget *parent);

    // Draws the meter from scratch with an empty column, sets the label to "0.00" and stops the blink timer.
    void InitProgress1(RectangleShape &frame1, RectangleShape &frame2);
    // Repaints the column and the label for the meter's value.
    void progressShow1();
    // A new value: the column and label show it, then the alarm check.
    void showValue(float value);

    float value() const { return progressValue; }
    std::int16_t level() const { return progressLevel; }
    const MeterPicture &column() const { return *progressMB1; }
    AlarmBlink &alarm() { return alarm_; }

private:
    float progressValue = 0;
    std::int16_t progressLevel = 0;

    MeterPicture *progressMB1;
    QLabel *progressDataLabel1;
    QTimer *progressBJTimer1;
    AlarmBlink alarm_;
};

} // namespace tavelin
