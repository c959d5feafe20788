#pragma once
// A push button that shows a picture and a tooltip and has no caption text. It draws its own rounded
// face: per-button style sheets would cost every window that holds a dozen of them a style-sheet
// engine of its own at start.

#include <QPushButton>

namespace tavelin {

class PictureButton : public QPushButton {
public:
    enum class Look {
        Plain,        // white background, rounded
        MintGradient, // rounded, filled with a vertical gradient from the base mint green
    };

    PictureButton(const QIcon &picture, const QString &toolTip, QWidget *parent = nullptr);

    void setLook(Look look);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look look_ = Look::Plain;
};

} // namespace tavelin
