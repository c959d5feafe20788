#pragma once
// A DialogService for tests: it records every dialog asked for and gives the answers queued by the test.

#include <deque>
#include <vector>

#include "dialog_service.h"

namespace tavelin::testing {

struct AskedDialog {
    enum class Kind { Error, Confirm, SaveFile, Color, OpenUrl, Beep } kind;
    QString text;   // message text, filter or address
    QString folder; // where the save dialog opened
};

class ScriptedDialogService final : public DialogService {
public:
    // Answers, used in order; when a queue is empty confirm says OK, the file and colour dialogs cancel.
    std::deque<bool> confirmAnswers;
    std::deque<std::optional<QString>> saveFileAnswers;
    std::deque<std::optional<QColor>> colorAnswers;
    bool openUrlResult = true;

    std::vector<AskedDialog> asked;

    void showError(QWidget *, const QString &text) override { asked.push_back({AskedDialog::Kind::Error, text, {}}); }
    bool confirm(QWidget *, const QString &text) override {
        asked.push_back({AskedDialog::Kind::Confirm, text, {}});
        return take(confirmAnswers, true);
    }
    std::optional<QString> saveFileName(QWidget *, const QString &folder, const QString &filter) override {
        asked.push_back({AskedDialog::Kind::SaveFile, filter, folder});
        return take(saveFileAnswers, std::optional<QString>());
    }
    std::optional<QColor> chooseColor(QWidget *, const QColor &) override {
        asked.push_back({AskedDialog::Kind::Color, {}, {}});
        return take(colorAnswers, std::optional<QColor>());
    }
    bool openUrl(const QUrl &url) override {
        asked.push_back({AskedDialog::Kind::OpenUrl, url.toString(), {}});
        return openUrlResult;
    }
    void beep() override { asked.push_back({AskedDialog::Kind::Beep, {}, {}}); }

    // The texts of the dialogs of one kind, in the order they were asked.
    QStringList textsOf(AskedDialog::Kind kind) const {
        QStringList texts;
        for (const auto &dialog : asked)
            if (dialog.kind == kind)
                texts << dialog.text;
        return texts;
    }

private:
    template <class T> static T take(std::deque<T> &queue, T answer) {
        if (!queue.empty()) {
            answer = std::move(queue.front());
            queue.pop_front();
        }
        return answer;
    }
};

} // namespace tavelin::testing
