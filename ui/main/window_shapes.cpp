#include "window_shapes.h"

#include <QPainter>
#include <QStyleOptionGroupBox>

namespace tavelin {

RoundedOutline::RoundedOutline(QColor color, QWidget *parent) : QWidget(parent), color_(color) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedOutline::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color_, 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

ColouredTitleBox::ColouredTitleBox(const QString &title, QColor titleColor, QWidget *parent)
    : QGroupBox(title, parent), titleColor_(titleColor) {}

void ColouredTitleBox::initStyleOption(QStyleOptionGroupBox *option) const {
    QGroupBox::initStyleOption(option);
    // Styles take the title's colour from either of these; the option is the title's alone.
    option->textColor = titleColor_;
    option->palette.setColor(QPalette::WindowText, titleColor_);
}

VerticalLabel::VerticalLabel(const QString &text, QWidget *parent) : QWidget(parent), text_(text) {
    // A click on the label is the label's: it must not reach the panel the label stands on.
    setAttribute(Qt::WA_NoMousePropagation);
}

void VerticalLabel::setColor(QColor color) {
    color_ = color;
    update();
}

QSize VerticalLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QChar(0x6C49)) + 2, int(text_.toUcs4().size()) * metrics.lineSpacing()};
}

void VerticalLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(color_);
    const QFontMetrics metrics(font());
    int top = 0;
    for (const char32_t ch : text_.toUcs4()) {
        painter.drawText(QRect(0, top, width(), metrics.lineSpacing()), Qt::AlignCenter, QString::fromUcs4(&ch, 1));
        top += metrics.lineSpacing();
    }
}

} // namespace tavelin
