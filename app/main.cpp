// Tavelin: starts the main window maximised and runs the event loop.
#include <QApplication>
#include <QScreen>

#include "font/font_folders.h"
#include "main_window.h"
#include "qt_dialog_service.h"
#include "qt_translations.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // Every text of the program is Chinese, so Qt's own texts are too, whatever the system's locale.
    tavelin::LoadQtChineseTranslations();
    tavelin::QtDialogService dialogs;
    // The font files lie in the program's own folder or where the package installs them.
    tavelin::MainWindow window(tavelin::FontFolders(QCoreApplication::applicationDirPath().toStdString()), dialogs);
    // Centred when restored, maximised at start.
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.showMaximized();
    return app.exec();
}
