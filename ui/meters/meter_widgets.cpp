/*
 * Paints a meter's picture, pointer line and frames, and runs its alarm. A picture repaints by
 * copying a stored image, so drawing goes to the image and an update brings it to the screen.
 * Lines and frames are separate widgets, which leave that image untouched. A checked value starts
 * or stops the alarm's timer, and the timer's ticks toggle the labels.
 */
#include "meter_widgets.h"

#include <QPaintEvent>
#include <QPainter>

#include "meter_rules.h"
#include "twips.h"
#include "twips_canvas.h"

namespace tavelin {

namespace {
// Images are made at the resolution the twips assume (15 twips a pixel), so that point sizes of fonts
// measure the same on the image as on the window.
constexpr int kDotsPerMetre = static_cast<int>(1440.0 / kTwipsPerPixel / 0.0254 + 0.5);
} // namespace

MeterPicture::MeterPicture(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MeterPicture::setTwipsPosition(int left, int top) {
    twipsLeft_ = left;
    twipsTop_ = top;
    move(TwipsPoint(left, top));
}

void MeterPicture::setTwipsSize(int width, int height) {
    twipsWidth_ = width;
    twipsHeight_ = height;
    resize(TwipsSize(width, height));
    image_ = QImage(TwipsSize(width, height), QImage::Format_RGB32);
    // At 15 twips a pixel this is 1440 / 15 = 96 dots an inch, or 3780 a metre after rounding.
    image_.setDotsPerMeterX(kDotsPerMetre);
    image_.setDotsPerMeterY(kDotsPerMetre);
    // Only an unset colour is taken from the palette; one given to setBackground() before the
    // first sizing is kept.
    if (!background_.isValid())
        background_ = palette().color(QPalette::Button);
    image_.fill(background_);
    update();
}

void MeterPicture::setBackground(const QColor &color) {
    background_ = color;
    image_.fill(color);
    update();
}

void MeterPicture::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

LineShape::LineShape(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(parent->rect());
}

void LineShape::setLine(const QLineF &twips) {
    if (geometry() != parentWidget()->rect())
        setGeometry(parentWidget()->rect());
    // Taken before the line changes, so that the repaint also covers the place the old line
    // leaves.
    const QRect before = pixelBounds();
    line_ = twips;
    update(before.united(pixelBounds()));
}

void LineShape::setColor(const QColor &color) {
    color_ = color;
    update(pixelBounds());
}

QRect LineShape::pixelBounds() const {
    const QLineF px(PxF(line_.x1()), PxF(line_.y1()), PxF(line_.x2()), PxF(line_.y2()));
    // Normalizing handles lines running left or up, and the margin takes in the pen: pixels (10,
    // 10) to (2, 5) give x 2, y 5, 8 by 5, widened to x 0, y 3, 12 by 9.
    return QRectF(px.p1(), px.p2()).normalized().toAlignedRect().adjusted(-2, -2, 2, 2);
}

void LineShape::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    QPen pen(color_, 1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLine(QPointF(PxF(line_.x1()), PxF(line_.y1())), QPointF(PxF(line_.x2()), PxF(line_.y2())));
}

RectangleShape::RectangleShape(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RectangleShape::surround(const QWidget &control, int borderWidth, const QColor &color) {
    borderWidth_ = borderWidth;
    color_ = color;
    // geometry() is in the parent's coordinates, so the shape and the control must share a parent.
    setGeometry(control.geometry().adjusted(-borderWidth, -borderWidth, borderWidth, borderWidth));
    update();
}

void RectangleShape::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRect inside = rect().adjusted(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    painter.setClipRegion(QRegion(rect()).subtracted(QRegion(inside)));
    painter.fillRect(rect(), color_);
}

AlarmBlink::AlarmBlink(QTimer &timer, QList<QLabel *> labels, DialogService &dialogs)
    : timer_(timer), labels_(std::move(labels)), dialogs_(dialogs) {
    // The lambda holds this object's address, so the object must stay in place for as long as the
    // timer can fire.
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    reset();
}

void AlarmBlink::reset() {
    timer_.setInterval(kIntervalMs);
    timer_.stop();
}

void AlarmBlink::check(float value) {
    if (InAlarm(value)) {
        // Starting a running timer would begin its 400 ms again, and values checked faster than
        // that would hold off the tick.
        if (!timer_.isActive())
            timer_.start();
        return;
    }
    for (QLabel *label : labels_)
        label->setHidden(false);
    timer_.stop();
}

void AlarmBlink::tick() {
    // Decided once before the loop, because the loop changes the first label too.
    const bool hide = !labels_.front()->isHidden();
    for (QLabel *label : labels_)
        label->setHidden(hide);
    dialogs_.beep();
}

void PaintGradientBackground(TwipsCanvas &canvas, int width, int height) {
    for (int i = 1; i <= kGradientStrips; ++i) {
        const int g = GradientGrey(i);
        canvas.setForeColor(QColor(g, g, g));
        // A strip's bottom comes from the same formula as the next one's top, so no gap opens
        // between them.
        canvas.fillBox(0, (i - 1) * height / double(kGradientStrips), width, i * height / double(kGradientStrips));
    }
}

// Both frames start at the picture's edge, so the 3 pixel inner one covers part of the 5 pixel
// outer one and 2 pixels of black show around it.
void PlaceDoubleFrame(RectangleShape &outer, RectangleShape &inner, QWidget &picture) {
    outer.surround(picture, kOuterFrameWidth, Qt::black);
    // The system's window background as text boxes use it, which shows against the dialog's face.
    inner.surround(picture, kInnerFrameWidth, picture.parentWidget()->palette().color(QPalette::Base));
    // The picture lies over the inner outline, which lies over the outer one.
    inner.stackUnder(&picture);
    outer.stackUnder(&inner);
}

QLabel *MakeValueLabel(QWidget *parent, const QString &objectName, const QFont &font, const QColor &color) {
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setAutoFillBackground(false);
    return label;
}

} // namespace tavelin
