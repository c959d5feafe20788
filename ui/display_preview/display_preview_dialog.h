#pragma once
// "显示效果预览": a text on a simulated dot-matrix display of a chosen size, zoomed with a pixel grid in
// the picture colours of the main window, as "tavelin-cli render" draws it; it can be saved as PNG.

#include <QDialog>
#include <QImage>

#include "dialog_service.h"
#include "display/display_page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tavelin {

struct DisplaySize {
    const char *text;
    int width;
    int height;
};
// The sizes of common displays; the list ends with "自定义".
inline constexpr DisplaySize kDisplaySizes[] = {
    {"128×64", 128, 64}, {"128×32", 128, 32}, {"192×64", 192, 64}, {"240×128", 240, 128}, {"320×240", 320, 240},
};

class DisplayPreviewDialog : public QDialog {
    Q_OBJECT
public:
    DisplayPreviewDialog(const DisplayPreviewRequest &request, DialogService &dialogs, QWidget *parent = nullptr);

    // Draws the text again for the chosen size and zoom.
    void redraw();
    // Asks for a file name and writes the picture there as PNG.
    void savePng();

    const DisplayPage &page() const { return page_; }
    const QImage &image() const { return image_; }
    int zoom() const;

private:
    void restoreChoices();
    void rememberChoices();

    DisplayPreviewRequest request_;
    DialogService &dialogs_;
    GlyphSource source_;
    DisplayPage page_;
    QImage image_;
    QLineEdit *text_ = nullptr;
    QComboBox *sizeChoice_ = nullptr;
    QSpinBox *width_ = nullptr;
    QSpinBox *height_ = nullptr;
    QSpinBox *zoom_ = nullptr;
    QLabel *picture_ = nullptr;
    QLabel *missing_ = nullptr;
    QPushButton *save_ = nullptr;
};

} // namespace tavelin
