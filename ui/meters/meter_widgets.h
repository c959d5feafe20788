#pragma once
// The pieces the three meters are built from: a picture with a persistent image, line and rectangle shapes,
// and the alarm blinking of a meter's value label(s).

#include <QImage>
#include <QLabel>
#include <QLineF>
#include <QList>
#include <QTimer>
#include <QWidget>

#include "dialog_service.h"

namespace tavelin {

class TwipsCanvas;

// A flat picture box whose drawing is kept in an image: what is drawn stays until the picture is cleared.
class MeterPicture : public QWidget {
public:
    explicit MeterPicture(QWidget *parent = nullptr);

    // Places the picture in its parent (twips).
    void setTwipsPosition(int left, int top);
    int twipsLeft() const { return twipsLeft_; }
    int twipsTop() const { return twipsTop_; }
    // Sizes the picture; the image is made anew, cleared to the background.
    void setTwipsSize(int width, int height);
    int twipsWidth() const { return twipsWidth_; }
    int twipsHeight() const { return twipsHeight_; }

    // Clears the image to a new background colour.
    void setBackground(const QColor &color);
    // Clears the image to the background colour.
    void clear() { setBackground(background_); }
    QColor background() const { return background_; }

    const QImage &image() const { return image_; }
    // The image to draw on; call imageChanged() afterwards so that the screen shows it.
    QImage &drawingImage() { return image_; }
    void imageChanged() { update(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int twipsLeft_ = 0;
    int twipsTop_ = 0;
    int twipsWidth_ = 0;
    int twipsHeight_ = 0;
    QColor background_;
    QImage image_;
};

// A straight line lying over its parent's picture (end points in the parent's twips); moving it never
// touches the picture underneath.
class LineShape : public QWidget {
public:
    explicit LineShape(QWidget *parent);

    void setLine(const QLineF &twips);
    QLineF line() const { return line_; }
    void setColor(const QColor &color);
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect pixelBounds() const;

    QLineF line_;
    QColor color_{Qt::black};
};

// A rectangle outline on the window, drawn around another control.
class RectangleShape : public QWidget {
public:
    explicit RectangleShape(QWidget *parent);

    // Lays the outline, borderWidth pixels wide, just outside the control's rectangle.
    void surround(const QWidget &control, int borderWidth, const QColor &color);
    int borderWidth() const { return borderWidth_; }
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int borderWidth_ = 1;
    QColor color_;
};

// A meter's alarm: while the value lies outside the limits its timer blinks the value label(s) and beeps.
class AlarmBlink {
public:
    static constexpr int kIntervalMs = 400;

    // The timer is named and owned by the caller; the first label leads the visibility of the others.
    AlarmBlink(QTimer &timer, QList<QLabel *> labels, DialogService &dialogs);

    // Interval 400 ms, disabled.
    void reset();
    // Starts blinking for a value on or outside a limit (a running timer keeps running); otherwise shows the
    // label(s) and stops.
    void check(float value);
    // One timer tick: hide the label(s) when the first is shown, show them otherwise; then beep.
    void tick();

private:
    QTimer &timer_;
    QList<QLabel *> labels_;
    DialogService &dialogs_;
};

// The meters' conventions: the grey gradient background and the double frame.
void PaintGradientBackground(TwipsCanvas &canvas, int width, int height);
void PlaceDoubleFrame(RectangleShape &outer, RectangleShape &inner, QWidget &picture);
inline constexpr int kOuterFrameWidth = 5;
inline constexpr int kInnerFrameWidth = 3;

// A transparent label on a meter picture with its font and text colour.
QLabel *MakeValueLabel(QWidget *parent, const QString &objectName, const QFont &font, const QColor &color);

} // namespace tavelin
