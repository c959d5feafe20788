/*
 * Paints the gradient as two mirrored halves of flat bands, scaled to the given area.
 */
#include "gradient_painter.h"

#include <QPainter>
#include <algorithm>

namespace tavelin {

namespace {
constexpr int kStep = 5;         // the integer nearest to 255 / 50
constexpr int kBandsPerHalf = 50;
} // namespace

QColor GradientBandColor(int k) {
    // Red starts lowest, at 130, and reaches 255 last, at k = 25, so bands from there on are pure
    // white.
    const auto lighten = [k](int component) { return std::min(255, component + kStep * k); };
    return {lighten(kBaseMint.red()), lighten(kBaseMint.green()), lighten(kBaseMint.blue())};
}

void PaintGradient(QPainter &painter, const QRectF &area) {
    const qreal w = area.width();
    const qreal band = w / (2 * kBandsPerHalf);
    for (int i = 0; i < kBandsPerHalf; ++i) {
        // The divisor 100 is 2 * kBandsPerHalf and must change with it, or the bands overlap or
        // leave gaps.
        painter.fillRect(QRectF(area.left() + w * i / 100, area.top(), band, area.height()), GradientBandColor(i + 1));
        painter.fillRect(QRectF(area.left() + w / 2 + w * i / 100, area.top(), band, area.height()),
                         GradientBandColor(kBandsPerHalf - 1 - i));
    }
}

void GradientPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    PaintGradient(painter, rect());
}

} // namespace tavelin
