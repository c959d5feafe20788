#pragma once
// Every dialog a window may raise goes through this interface, so that tests can answer them
// without a screen. The real implementation is QtDialogService.

#include <QColor>
#include <QString>
#include <QUrl>
#include <optional>

class QWidget;

namespace tavelin {

class DialogService {
public:
    virtual ~DialogService() = default;

    // A message box titled "提示信息" with the critical icon and an OK button.
    virtual void showError(QWidget *parent, const QString &text) = 0;
    // A message box titled "提示信息" with the information icon and OK and Cancel; true for OK only.
    virtual bool confirm(QWidget *parent, const QString &text) = 0;
    // The file save dialog, opening in folder; nothing when cancelled. The name is used as chosen: no
    // extension is added, and the caller asks about replacing an existing file itself.
    virtual std::optional<QString> saveFileName(QWidget *parent, const QString &folder, const QString &filter) = 0;
    // The colour dialog starting at initial; nothing when cancelled.
    virtual std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) = 0;
    // Opens an address in the system's web browser; false when no browser could be started.
    virtual bool openUrl(const QUrl &url) = 0;
    virtual void beep() = 0;
};

inline const QString kMessageTitle = QStringLiteral("提示信息");

} // namespace tavelin
