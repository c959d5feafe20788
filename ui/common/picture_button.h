#pragma once
// A push button that shows a picture and a tooltip and has no caption text.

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
};

} // namespace tavelin
