#pragma once
// Form3: where the user designs how a 12x12 glyph is placed in its 16x16 cell. Arrow buttons move the
// sample glyph in a preview; OK commits the offsets to the program's scheme, cancel and the close box
// leave it as it was.

#include <QDialog>
#include <array>
#include <string>

#include "program_settings.h"

class QLabel;
class QTextEdit;

namespace tavelin {

class PictureButton;

class SchemeDesigner : public QDialog {
    Q_OBJECT

public:
    // Reads the scheme and the picture appearance of settings; writes settings.scheme on OK only.
    explicit SchemeDesigner(ProgramSettings &settings, QWidget *parent = nullptr);

    // The arrow buttons RainButton1(0..3): left, up, right, down.
    enum Arrow { Left = 0, Up = 1, Right = 2, Down = 3 };
    void clickArrow(int index);
    // RainButton2(0) is OK, RainButton2(1) cancel.
    void clickOkCancel(int index);

    Scheme editScheme() const { return edit_; }
    // The preview as 16 rows of 16 "0"/"1" characters, leftmost pixel first.
    const std::array<std::string, 16> &previewRows() const { return previewRows_; }
    // The preview text as built, each row ending with CR LF.
    const QString &previewText() const { return previewText_; }

private:
    void showTavelin();
    void writeLabels();

    ProgramSettings &settings_;
    Scheme edit_;
    std::array<std::string, 16> previewRows_;
    QString previewText_;

    QTextEdit *text1_ = nullptr;
    QLabel *label1_ = nullptr;
    QLabel *label2_ = nullptr;
    std::array<PictureButton *, 4> arrows_{};
    std::array<PictureButton *, 2> okCancel_{};
};

// Opens the designer modally, centred on the screen, and returns when it is closed.
void OpenSchemeDesigner(ProgramSettings &settings, QWidget *parent);

} // namespace tavelin
