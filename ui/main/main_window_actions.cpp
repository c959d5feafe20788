// The button area and the palette.
#include "main_window.h"

namespace tavelin {

void MainWindow::onCommand20(int) {
    closePalette();
}
void MainWindow::deleteAllRows() {}
void MainWindow::deleteCurrentRow() {}
void MainWindow::exportRows(bool) {}
void MainWindow::choosePictureColor(bool) {}
void MainWindow::switchBackgroundChar() {}
void MainWindow::openPalette(PaletteMode) {}
void MainWindow::useSymbol(int) {}
void MainWindow::showHint(int) {}
void MainWindow::pressEditKey(int) {}
void MainWindow::insertSymbol(const QString &) {}
void MainWindow::setDisplayChar(const QString &) {}
void MainWindow::redrawCurrentRow() {}

} // namespace tavelin
