// Pictures of the meter demo window after a few values, for looking at the meters by eye.
// Usage: meters_screenshot <folder>            saves grabs of the window and of the dial and bar, enlarged
//        meters_screenshot --live <seconds>    shows the window maximised, in alarm, with its timers running
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "meter_demo_window.h"
#include "scripted_dialog_service.h"

namespace {

void SaveGrabs(tavelin::MeterDemoWindow &window, const QDir &folder) {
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
    const auto enlarged = [&](QWidget &meter, const char *name) {
        meter.grab().scaled(3 * meter.size()).save(folder.filePath(QString::fromLatin1(name)));
    };
    enlarged(window.analogMeter(), "dial-x3.png");
    enlarged(window.digitalMeter(), "digital-x3.png");
    enlarged(window.barMeter(), "bar-x3.png");
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    tavelin::testing::ScriptedDialogService dialogs;
    tavelin::MeterDemoWindow window(dialogs);
    const QStringList arguments = app.arguments();
    if (arguments.size() > 2 && arguments[1] == QStringLiteral("--live")) {
        window.setWindowState(Qt::WindowMaximized);
        window.show();
        window.showValue(0.95f);
        QTimer::singleShot(arguments[2].toInt() * 1000, &app, &QApplication::quit);
        return app.exec();
    }
    SaveGrabs(window, QDir(arguments.size() > 1 ? arguments[1] : QDir::currentPath()));
    return 0;
}
