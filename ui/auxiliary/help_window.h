#pragma once
// Form13: the program's manual. A topic tree on the left, the chosen topic's text on the right, and
// a bar between them that can be dragged to share the width.

#include <QDialog>
#include <QPushButton>

#include "divider_layout.h"

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavelin {

// The divider: a narrow button whose caption of vertical bars draws a grip. Pressing it starts a
// drag; every move of the pointer while it is held is reported.
class DividerBar : public QPushButton {
    Q_OBJECT

public:
    explicit DividerBar(QWidget *parent = nullptr);

signals:
    void draggedOver(QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool dragging_ = false;
};

class HelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // A click on a node: nodes whose key names a topic show it; the others change nothing.
    void clickNode(QTreeWidgetItem *node);

    // The dragged bar over the tree or the text pane, x relative to that control.
    void dragOverTree(int x);
    void dragOverText(int x);

    DividerLayout layout() const { return layout_; }
    QTreeWidget *tree() const { return tree_; }
    QPlainTextEdit *textPane() const { return text_; }

private:
    void dragOver(QPoint globalPosition);
    void apply(const DividerLayout &layout);

    QTreeWidget *tree_ = nullptr;
    QPlainTextEdit *text_ = nullptr;
    DividerBar *bar_ = nullptr;
    DividerLayout layout_;
};

// Opens the help window modally, centred on the screen, and returns when it is closed.
void OpenHelpWindow(QWidget *parent);

} // namespace tavelin
