#pragma once
// Drawing on a meter picture's persistent image, the way a picture box draws: coordinates in twips from the
// image's top-left corner, a current foreground colour, a pen width in pixels, a current font and a current
// drawing position where printed text has its top-left corner. Everything is drawn without antialiasing
// except text.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>

namespace tavelin {

class TwipsCanvas {
public:
    TwipsCanvas(QImage &image, const QFont &font);

    void setForeColor(const QColor &color) { foreColor_ = color; }
    QColor foreColor() const { return foreColor_; }
    void setDrawWidth(int pixels) { drawWidth_ = pixels; }
    void setFont(const QFont &font);
    const QFont &font() const { return font_; }
    void setPosition(double x, double y) { position_ = {x, y}; }

    // Fills the whole image.
    void clear(const QColor &color);
    // A box filled in the foreground colour, corners (x1, y1) and (x2, y2).
    void fillBox(double x1, double y1, double x2, double y2);
    void line(double x1, double y1, double x2, double y2);
    // Arc of radius r around (cx, cy), counter-clockwise from start to end; angles in radians from 3 o'clock.
    void arc(double cx, double cy, double r, double start, double end);
    // Prints text at the drawing position in the current font and foreground colour.
    void print(const QString &text);

    // Size of a text in the current font, in twips.
    double textWidth(const QString &text) const;
    double textHeight(const QString &text) const;

private:
    QPen pen() const;

    QPainter painter_;
    QFont font_;
    QColor foreColor_{Qt::black};
    int drawWidth_ = 1;
    QPointF position_;
};

} // namespace tavelin
