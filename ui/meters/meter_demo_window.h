#pragma once
// The meter demo window: one voltage between 0 and 1 V shown at once on an analog dial, a digital readout
// and a bar column, with blinking, beeping alarms outside 0.1 .. 0.9 V.

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "analog_meter.h"
#include "bar_meter.h"
#include "dialog_service.h"
#include "digital_meter.h"
#include "meter_widgets.h"

namespace tavelin {

class MeterDemoWindow : public QDialog {
    Q_OBJECT

public:
    // Builds the window and sets up the three meters (what loading the window does).
    explicit MeterDemoWindow(DialogService &dialogs, QWidget *parent = nullptr);

    void InitDigital1();
    void InitProgress1();

    // "点我": the next value of the program's generator on all three meters.
    void showNewValue();
    // Shows one value on all three meters, as "点我" does with the generator's value.
    void showValue(float value);

    AnalogMeter &analogMeter() { return *Biao1; }
    DigitalMeter &digitalMeter() { return *Digital1; }
    BarMeter &barMeter() { return *progress1; }

private:
    void InitBiao1();

    RectangleShape *BiaoShape1;
    RectangleShape *BiaoShape2;
    RectangleShape *DigitalShape1;
    RectangleShape *DigitalShape2;
    RectangleShape *progressShape1;
    RectangleShape *progressShape2;
    AnalogMeter *Biao1;
    DigitalMeter *Digital1;
    BarMeter *progress1;
    QPushButton *Command1;
};

// Opens the meter demo window maximised and modal; returns when the user has closed it.
void OpenMeterDemoWindow(DialogService &dialogs, QWidget *parent);

} // namespace tavelin
