// The main window started as the tavelin program starts it (Qt's Chinese texts, the default font files of
// the program's folder, Find on the default text), ended after its first paint.
#include <QScreen>

#include "first_paint.h"
#include "main_window.h"
#include "qt_dialog_service.h"
#include "qt_translations.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    tavelin::LoadQtChineseTranslations();
    tavelin::QtDialogService dialogs;
    tavelin::MainWindow window(TAVELIN_BIN_DIR, dialogs);
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.showMaximized();
    return app.exec();
}
