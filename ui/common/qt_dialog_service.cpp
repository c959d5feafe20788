/*
 * Answers the dialog interface with Qt's own dialogs and turns their ways of saying "cancelled"
 * into empty optionals, so that callers need not know them. The message, file and colour dialogs
 * block until the user has answered.
 */
#include "qt_dialog_service.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

#include "array_check_dialog.h"
#include "display_preview_dialog.h"

namespace tavelin {

void QtDialogService::showError(QWidget *parent, const QString &text) {
    QMessageBox::critical(parent, kMessageTitle, text, QMessageBox::Ok);
}

bool QtDialogService::confirm(QWidget *parent, const QString &text) {
    QMessageBox box(QMessageBox::Information, kMessageTitle, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    // Escape and the close box count as Cancel, so they give false too.
    return box.exec() == QMessageBox::Ok;
}

std::optional<QString> QtDialogService::saveFileName(QWidget *parent, const QString &folder, const QString &filter) {
    // The replace question is the caller's, in its own words.
    const QString name =
        QFileDialog::getSaveFileName(parent, QString(), folder, filter, nullptr, QFileDialog::DontConfirmOverwrite);
    // Qt reports a cancelled file dialog as an empty name.
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QColor> QtDialogService::chooseColor(QWidget *parent, const QColor &initial) {
    const QColor color = QColorDialog::getColor(initial, parent);
    // Cancelling gives an invalid colour, which must not reach the caller as a choice.
    if (!color.isValid())
        return std::nullopt;
    return color;
}

// True means that the address was handed to the system, not that the page has loaded.
bool QtDialogService::openUrl(const QUrl &url) { return QDesktopServices::openUrl(url); }

void QtDialogService::beep() { QApplication::beep(); }

void QtDialogService::openArrayCheck(QWidget *parent, const ArrayCheckRequest &request) {
    ArrayCheckDialog dialog(request, *this, parent);
    dialog.exec();
}

void QtDialogService::openDisplayPreview(QWidget *parent, const DisplayPreviewRequest &request) {
    DisplayPreviewDialog dialog(request, *this, parent);
    dialog.exec();
}

} // namespace tavelin
