// Saves pictures of the meter demo window after a few values, for looking at the meters by eye.
// Usage: meters_screenshot <folder>
#include <QApplication>
#include <QDir>

#include "meter_demo_window.h"
#include "scripted_dialog_service.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    tavelin::testing::ScriptedDialogService dialogs;
    tavelin::MeterDemoWindow window(dialogs);
    window.show();
    window.grab().save(folder.filePath(QStringLiteral("meters-0-load.png")));

    // A few values; the needle is turned to each target tick by tick, as its timer would.
    const float values[] = {0.5f, 0.9f, 0.05f};
    int shot = 1;
    for (float value : values) {
        window.showValue(value);
        for (int tick = 0; tick < 130; ++tick)
            window.analogMeter().stepNeedle();
        window.grab().save(folder.filePath(QStringLiteral("meters-%1-value-%2.png").arg(shot++).arg(value)));
    }
    window.analogMeter().grab().scaled(3 * window.analogMeter().size()).save(folder.filePath(QStringLiteral("dial-x3.png")));
    window.barMeter().grab().scaled(3 * window.barMeter().size()).save(folder.filePath(QStringLiteral("bar-x3.png")));
    return 0;
}
