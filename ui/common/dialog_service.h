#pragma once
// Every dialog a window may raise goes through this interface, so that tests can answer them
// without a screen. The real implementation is QtDialogService.

#include <QColor>
#include <QFont>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <optional>

class QWidget;

namespace tavelin {

// What the "校验字模" dialog starts with: a text to check, and the cell and arrangement to show it in.
struct ArrayCheckRequest {
    QString text;
    std::filesystem::path fontDir; // the fonts "识别" searches
    int cellSize = 16;
    int arrangement = 0; // position in the arrangement list
    QFont pictureFont;   // the face of the picture box
};

// What the "显示效果预览" dialog shows: a text on a simulated display in the picture colours.
struct DisplayPreviewRequest {
    QString text;
    std::filesystem::path fontDir;
    int fontIndex = 1;
    QColor foreColor = Qt::black;
    QColor backColor = Qt::white;
};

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
    // The "校验字模" dialog, modal. A service without dialogs of its own (a test's) may leave it out.
    virtual void openArrayCheck(QWidget *, const ArrayCheckRequest &) {}
    // The "显示效果预览" dialog, modal; the same.
    virtual void openDisplayPreview(QWidget *, const DisplayPreviewRequest &) {}
};

inline const QString kMessageTitle = QStringLiteral("提示信息");

} // namespace tavelin
