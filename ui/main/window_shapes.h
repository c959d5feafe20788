#pragma once
// Small drawn pieces of the main window: rounded frames and labels written top to bottom.

#include <QColor>
#include <QGroupBox>
#include <QWidget>

namespace tavelin {

// The outline of a rounded rectangle over the whole widget; clicks pass through to what lies below.
class RoundedOutline : public QWidget {
public:
    RoundedOutline(QColor color, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor color_;
};

// A group box whose title has its own colour; its frame and the widgets inside keep the palette's.
class ColouredTitleBox : public QGroupBox {
public:
    ColouredTitleBox(const QString &title, QColor titleColor, QWidget *parent);

protected:
    void initStyleOption(QStyleOptionGroupBox *option) const override;

private:
    QColor titleColor_;
};

// A narrow label that stands its text one character per line. Its clicks do not pass to its parent.
class VerticalLabel : public QWidget {
public:
    VerticalLabel(const QString &text, QWidget *parent);

    QString text() const { return text_; }
    void setColor(QColor color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;
    QColor color_ = Qt::black;
};

} // namespace tavelin
