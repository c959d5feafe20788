/*
 * Declares the DialogService that raises real dialogs on the screen; it adds no data members, so
 * nothing is carried over in it from one call to the next.
 */
#pragma once

#include "dialog_service.h"

namespace tavelin {

// The dialogs of Qt itself.
class QtDialogService final : public DialogService {
public:
    void showError(QWidget *parent, const QString &text) override;
    bool confirm(QWidget *parent, const QString &text) override;
    std::optional<QString> saveFileName(QWidget *parent, const QString &folder, const QString &filter) override;
    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override;
    bool openUrl(const QUrl &url) override;
    void beep() override;
};

} // namespace tavelin
