/*
 * Takes a save from the question to the disk: AskSaveName settles the full name, which the caller
 * then gives to SaveBytes.
 */
#include "save_file.h"

#include <QDir>
#include <QFileInfo>

#include "dialog_settings.h"
#include "io/atomic_file.h"

namespace tavelin {

QString WithSuffix(const QString &name, const QString &suffix) {
    // The suffix must bring its own dot: "font" with ".bin" becomes "font.bin", while "font.v2"
    // stays, as "v2" counts as a suffix.
    return QFileInfo(name).suffix().isEmpty() ? name + suffix : name;
}

std::optional<QString> AskSaveName(DialogService &dialogs, QWidget *parent, const SaveRequest &request) {
    const QString folderKey = QStringLiteral("folders/") + request.kind;
    const QString folder = RememberedValue(folderKey, QDir::homePath()).toString();
    const std::optional<QString> chosen = dialogs.saveFileName(parent, folder, request.filter);
    if (!chosen)
        return std::nullopt;
    const QString name = WithSuffix(*chosen, request.suffix);
    // Remembered before the replace question, so the folder is kept even when the user declines.
    Remember(folderKey, QFileInfo(name).absolutePath());
    // Checks the name with its suffix, which may be a file the dialog never showed as chosen.
    if (QFileInfo::exists(name) && !dialogs.confirm(parent, kConfirmReplace))
        return std::nullopt;
    return name;
}

bool SaveBytes(DialogService &dialogs, QWidget *parent, const QString &name, std::string_view bytes) {
    const WriteOutcome outcome = WriteFileAtomically(name.toStdString(), bytes);
    if (!outcome.ok)
        dialogs.showError(parent, QStringLiteral("无法保存 %1：\n%2")
                                      .arg(QDir::toNativeSeparators(name), QString::fromStdString(outcome.reason)));
    return outcome.ok;
}

} // namespace tavelin
