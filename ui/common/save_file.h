#pragma once
// The save road the firmware dialogs share with the main window's export: the file dialog opens in the
// folder last used for that kind of file, the format's suffix is added to a name without one, an existing
// file is replaced only when the user says so, and the bytes are written whole or not at all.

#include <QString>
#include <optional>
#include <string_view>

#include "dialog_service.h"

namespace tavelin {

inline const QString kConfirmReplace = QStringLiteral("该文件已经存在是否覆盖？");

// name with suffix (".png") appended when its file name has no suffix of its own.
QString WithSuffix(const QString &name, const QString &suffix);

struct SaveRequest {
    QString kind;   // the folder remembered for it: "png", "table"
    QString filter; // of the file dialog
    QString suffix; // added when the name has none
};

// The name to write to, or nothing when the user cancelled the dialog or the replace question.
std::optional<QString> AskSaveName(DialogService &dialogs, QWidget *parent, const SaveRequest &request);

// Writes bytes to name atomically; on failure shows the error and returns false.
bool SaveBytes(DialogService &dialogs, QWidget *parent, const QString &name, std::string_view bytes);

} // namespace tavelin
