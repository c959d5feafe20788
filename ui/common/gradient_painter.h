#pragma once
// The shared background: mint green at the left and right edges, white in the middle, in 100 bands.

#include <QColor>
#include <QWidget>

class QPainter;

namespace tavelin {

inline const QColor kBaseMint(130, 240, 217); // also where the picture buttons' gradient starts

// Colour of a band k steps of 5 lighter than the base, each component at most 255.
QColor GradientBandColor(int k);

// Fills area with the 100 bands: band i of the left half has k = i + 1, band i of the right half k = 49 - i.
void PaintGradient(QPainter &painter, const QRectF &area);

// A panel whose background is the gradient, drawn over its whole current size.
class GradientPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tavelin
