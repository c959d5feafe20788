/*
 * Turns twips into pixels for drawing and pixels back into twips for text measures. One painter
 * stays open on the image from construction to destruction, so the image must outlive the canvas.
 * Colour, pen width and position are read at each drawing call, so setting them affects only what
 * is drawn later.
 */
#include "twips_canvas.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <numbers>

#include "twips.h"

namespace tavelin {

namespace {
QPointF PxPoint(double x, double y) {
    return {PxF(x), PxF(y)};
}
double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}
} // namespace

TwipsCanvas::TwipsCanvas(QImage &image, const QFont &font) : painter_(&image), font_(font) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setFont(font_);
}

void TwipsCanvas::setFont(const QFont &font) {
    font_ = font;
    painter_.setFont(font_);
}

QPen TwipsCanvas::pen() const {
    QPen pen(foreColor_, drawWidth_);
    pen.setCosmetic(true); // the width is in pixels
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void TwipsCanvas::clear(const QColor &color) {
    painter_.fillRect(QRect(0, 0, painter_.device()->width(), painter_.device()->height()), color);
}

void TwipsCanvas::fillBox(double x1, double y1, double x2, double y2) {
    painter_.fillRect(QRectF(PxPoint(x1, y1), PxPoint(x2, y2)).normalized(), foreColor_);
}

void TwipsCanvas::line(double x1, double y1, double x2, double y2) {
    painter_.setPen(pen());
    painter_.drawLine(PxPoint(x1, y1), PxPoint(x2, y2));
}

void TwipsCanvas::arc(double cx, double cy, double r, double start, double end) {
    const QRectF bounds(PxPoint(cx - r, cy - r), PxPoint(cx + r, cy + r));
    QPainterPath path;
    // Without this move the path would start at (0, 0) and arcTo() would draw a line from there to
    // the arc.
    path.arcMoveTo(bounds, Degrees(start));
    path.arcTo(bounds, Degrees(start), Degrees(end - start));
    painter_.setPen(pen());
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path);
}

void TwipsCanvas::print(const QString &text) {
    painter_.setPen(foreColor_);
    const QFontMetricsF metrics(font_, painter_.device());
    // drawText() places the baseline, so the ascent is added to make the position the text's top.
    // The position does not advance afterwards.
    painter_.drawText(PxPoint(position_.x(), position_.y()) + QPointF(0, metrics.ascent()), text);
}

double TwipsCanvas::textWidth(const QString &text) const {
    // Measured at the image's resolution; at 15 twips a pixel, 20 pixels give 300 twips.
    return QFontMetricsF(font_, painter_.device()).horizontalAdvance(text) * kTwipsPerPixel;
}

double TwipsCanvas::textHeight(const QString & /*text: one line is as high as any other*/) const {
    return QFontMetricsF(font_, painter_.device()).height() * kTwipsPerPixel;
}

} // namespace tavelin
