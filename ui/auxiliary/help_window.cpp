/*
 * Fills a topic tree from two node tables, shows the text that belongs to the chosen node's key,
 * and lets a bar share the width between tree and text. Clicks and keyboard moves both end in
 * clickNode, which looks up the key stored in the node. A dragged bar reports global positions;
 * dragOver finds the pane under the pointer, the layout functions derive new edges from layout_,
 * and apply moves the widgets. layout_ must therefore match the widgets' geometry between drags.
 */
#include "help_window.h"

#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTreeWidget>
#include <vector>

#include "auxiliary_look.h"
#include "firmware_help.h"
#include "help_topics.h"
#include "twips.h"
#include "window_fonts.h"

namespace tavelin {

namespace {

const QString kCaption = QStringLiteral("帮助");
const QString kGrip(39, QLatin1Char('|'));
const QColor kTextPaneColour(0, 192, 192);
constexpr int kKeyRole = Qt::UserRole;

QIcon NodeIcon(HelpIcon icon) {
    switch (icon) {
    case HelpIcon::ClosedBook:
        return QIcon(QStringLiteral(":/auxiliary/book_closed.svg"));
    case HelpIcon::OpenBook:
        return QIcon(QStringLiteral(":/auxiliary/book_open.svg"));
    case HelpIcon::Page:
        break;
    }
    return QIcon(QStringLiteral(":/auxiliary/page_ruled.svg"));
}

} // namespace

DividerBar::DividerBar(QWidget *parent) : QPushButton(kGrip, parent) {
    setFont(TextPictureFont());
    // Otherwise Enter in the dialog could press the bar as its default button.
    setAutoDefault(false);
    setCursor(QCursor(QIcon(QStringLiteral(":/auxiliary/divider_pointer.svg")).pixmap(32, 32), 16, 16));
}

void DividerBar::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws only the button's face; the caption is painted by hand below.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    // The caption does not fit across the bar, so it runs down it a character a line.
    const QFontMetrics metrics(font());
    const int lineHeight = metrics.height();
    // Centres the run of characters. With lines of 10 pixels, 39 of them need 390: a bar 440 high
    // starts them at 25, while in a bar lower than 390 top turns negative and both ends are cut
    // equally.
    int top = (height() - lineHeight * int(text().size())) / 2;
    painter.setPen(palette().color(QPalette::ButtonText));
    for (const QChar ch : text()) {
        painter.drawText(QRect(0, top, width(), lineHeight), Qt::AlignCenter, QString(ch));
        top += lineHeight;
    }
}

void DividerBar::mousePressEvent(QMouseEvent *event) {
    QPushButton::mousePressEvent(event);
    // button() is the one that caused this event, so pressing another button during a left drag
    // ends the drag.
    dragging_ = event->button() == Qt::LeftButton;
}

void DividerBar::mouseMoveEvent(QMouseEvent *event) {
    QPushButton::mouseMoveEvent(event);
    // The position is global because the bar moves under the pointer during a drag, and its own
    // coordinates would shift with it.
    if (dragging_)
        emit draggedOver(event->globalPosition().toPoint());
}

void DividerBar::mouseReleaseEvent(QMouseEvent *event) {
    dragging_ = false;
    QPushButton::mouseReleaseEvent(event);
}

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(kCaption);
    setWindowIcon(QIcon(QStringLiteral(":/auxiliary/help_icon.svg")));
    MakeFixedDialog(*this, TwipsSize(10950, 6540));

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setGeometry(TwipsRect(0, 0, 4095, 6495));
    tree_->setFont(InterfaceFont(10.5));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setIconSize(QSize(16, 16));
    tree_->setRootIsDecorated(true);
    QHash<QString, QTreeWidgetItem *> byKey;
    // The classic topics, then the firmware section.
    std::vector<HelpNode> nodes(kHelpNodes.begin(), kHelpNodes.end());
    nodes.insert(nodes.end(), kFirmwareHelpNodes.begin(), kFirmwareHelpNodes.end());
    for (const auto &node : nodes) {
        const QString key = QString::fromUtf8(node.key.data(), qsizetype(node.key.size()));
        auto *item = new QTreeWidgetItem(QStringList{QString::fromUtf8(node.text.data(), qsizetype(node.text.size()))});
        item->setData(0, kKeyRole, key);
        item->setIcon(0, NodeIcon(node.icon));
        // A parent must come before its children in the joined list, since value() gives null for
        // a key not yet inserted. One map serves both tables, so a firmware node may hang under a
        // classic one.
        if (node.parentKey.empty())
            tree_->addTopLevelItem(item);
        else
            byKey.value(QString::fromUtf8(node.parentKey.data(), qsizetype(node.parentKey.size())))->addChild(item);
        byKey.insert(key, item);
    }
    tree_->collapseAll();
    // Still needed beside the next connection: clicking the node that is already current changes
    // no current item, yet should show its topic again. A click on another node runs clickNode
    // twice with the same result.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { clickNode(item); });
    // Moving through the tree with the keyboard chooses nodes as clicks do.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { clickNode(item); });

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setGeometry(TwipsRect(4200, 0, 6735, 6495));
    text_->setReadOnly(true);
    text_->setFont(TextPictureFont());
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette colours = text_->palette();
    colours.setColor(QPalette::Base, kTextPaneColour);
    text_->setPalette(colours);
    text_->setPlainText(QString::fromStdString(HelpStartText()));

    bar_ = new DividerBar(this); // made last: it lies over the edges of tree and text pane
    bar_->setObjectName(QStringLiteral("Command1"));
    bar_->setGeometry(TwipsRect(4080, 0, 180, 6615));
    connect(bar_, &DividerBar::draggedOver, this, &HelpWindow::dragOver);

    setTabOrder(tree_, bar_);
    setTabOrder(bar_, text_);

    // Read back from the placed widgets, in pixels, so that the first drag starts from what is on
    // the screen.
    layout_ = {tree_->width(), bar_->x(), text_->x(), text_->width()};
}

void HelpWindow::clickNode(QTreeWidgetItem *node) {
    // currentItemChanged passes null when the tree is left without a current item.
    if (!node)
        return;
    const std::string key = node->data(0, kKeyRole).toString().toStdString();
    // The optional is tested, not the number in it, so a topic numbered 0 would count as found.
    // The firmware texts are asked only when the key names no classic topic.
    if (const std::optional<int> topic = TopicOfKey(key))
        text_->setPlainText(QString::fromStdString(HelpTopic(*topic)));
    else if (const std::optional<std::string> firmware = FirmwareHelpTopic(key))
        text_->setPlainText(QString::fromStdString(*firmware));
}

void HelpWindow::dragOverTree(int x) {
    apply(DragOverTree(layout_, x, width()));
}

void HelpWindow::dragOverText(int x) {
    apply(DragOverText(layout_, x, width()));
}

void HelpWindow::dragOver(QPoint globalPosition) {
    const QPoint at = mapFromGlobal(globalPosition);
    // Tested first because the bar overlaps both panes: in the starting layout it spans 4080 to
    // 4260 twips, while the tree ends at 4095 and the text begins at 4200.
    if (bar_->geometry().contains(at))
        return; // over the bar itself
    if (tree_->geometry().contains(at))
        dragOverTree(at.x() - tree_->x());
    else if (text_->geometry().contains(at))
        dragOverText(at.x() - text_->x());
}

void HelpWindow::apply(const DividerLayout &layout) {
    if (layout == layout_)
        return;
    // Stored for the next drag, which computes from it; only horizontal values change, and the
    // widgets keep their heights and tops.
    layout_ = layout;
    tree_->resize(layout.treeWidth, tree_->height());
    text_->setGeometry(layout.textLeft, text_->y(), layout.textWidth, text_->height());
    bar_->move(layout.barLeft, bar_->y());
}

void OpenHelpWindow(QWidget *parent) {
    // A new window for each call, so a dragged divider is back at its designed place the next
    // time.
    HelpWindow help(parent);
    CentreOnScreen(help);
    help.exec();
}

} // namespace tavelin
