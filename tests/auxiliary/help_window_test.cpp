// The help window driven offscreen: the tree, the key rule, and the divider.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QFontInfo>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "firmware_help.h"
#include "help_topics.h"
#include "help_window.h"
#include "qstring_printer.h"

using namespace tavelin;

namespace {

// The "*" wildcard with the recursive flag visits items at all depths, whatever their text; the
// match itself is on the key kept under UserRole in column 0. A key that is not in the tree gives
// null, so a caller that dereferences the result must know the node exists.
QTreeWidgetItem *NodeWithKey(const HelpWindow &help, const QString &key) {
    for (auto *item : help.tree()->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
        if (item->data(0, Qt::UserRole).toString() == key)
            return item;
    return nullptr;
}

// The root is a closed book, the sections open books, the topics ruled pages.
QIcon IconOfDepth(const QTreeWidgetItem &item) {
    // Counts the ancestors: 0 for the root, 1 for a section, 2 for a topic. The clamp below keeps
    // a deeper node on the last icon instead of reading past the array.
    int depth = 0;
    for (const QTreeWidgetItem *up = item.parent(); up; up = up->parent())
        ++depth;
    static const char *const kIcons[] = {":/auxiliary/book_closed.svg", ":/auxiliary/book_open.svg",
                                         ":/auxiliary/page_ruled.svg"};
    return QIcon(QString::fromLatin1(kIcons[std::min(depth, 2)]));
}

QString ShownText(const HelpWindow &help) {
    return help.textPane()->toPlainText();
}

// The text pane hands its lines back separated by a bare LF, so CR LF in a topic has to be folded
// before the two can be compared.
QString AsShown(const std::string &text) {
    return QString::fromStdString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

TEST(HelpWindow, OpensWithOnlyTheRootShownAndTheStartText) {
    HelpWindow help;
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    EXPECT_EQ(help.windowTitle(), QStringLiteral("帮助"));
    EXPECT_EQ(help.size(), QSize(730, 436));
    ASSERT_EQ(help.tree()->topLevelItemCount(), 1);
    QTreeWidgetItem *root = help.tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("程序帮助"));
    EXPECT_FALSE(root->isExpanded());
    // itemBelow walks the visible rows only, so null here means the root's children exist but are
    // collapsed.
    EXPECT_EQ(help.tree()->itemBelow(root), nullptr) << "nothing but the root is visible";
    EXPECT_EQ(ShownText(help), QString::fromStdString(HelpStartText()));
    EXPECT_EQ(help.textPane()->palette().color(QPalette::Base), QColor(0, 192, 192));
    // The diagrams need a face in which "□"/"■" are exactly two columns wide.
    EXPECT_EQ(QFontInfo(help.textPane()->font()).family(), QStringLiteral("AR PL SungtiL GB"));
}

TEST(HelpWindow, TreeHoldsEveryNodeUnderItsParentInOrder) {
    HelpWindow help;
    int count = 0;
    for (const auto &node : kHelpNodes) {
        // The key is passed with its explicit length, so the conversion does not depend on a
        // terminating zero.
        QTreeWidgetItem *item = NodeWithKey(help, QString::fromUtf8(node.key.data(), qsizetype(node.key.size())));
        ASSERT_NE(item, nullptr) << node.key;
        ++count;
        EXPECT_EQ(item->text(0).toStdString(), node.text);
        // QIcon has no equality operator, so both icons are rendered at 16x16 and their pixels
        // compared.
        EXPECT_EQ(item->icon(0).pixmap(16, 16).toImage(), IconOfDepth(*item).pixmap(16, 16).toImage()) << node.key;
        EXPECT_FALSE(item->isExpanded());
        const std::string parentKey =
            item->parent() ? item->parent()->data(0, Qt::UserRole).toString().toStdString() : "";
        EXPECT_EQ(parentKey, node.parentKey) << node.key;
    }
    // Each table entry adds one, so this pins the size of kHelpNodes; adding a help node means
    // changing the number. It does not count items the tree might hold beyond the table.
    EXPECT_EQ(count, 22);
    // The sections come in the order they were added: 简介, 名词, 功能, 帮助.
    QStringList sections;
    for (int i = 0; i < help.tree()->topLevelItem(0)->childCount(); ++i)
        sections << help.tree()->topLevelItem(0)->child(i)->data(0, Qt::UserRole).toString();
    EXPECT_EQ(sections, (QStringList{"Main1", "Main4", "Main2", "Main3", "Main5"})); // the firmware section last
    EXPECT_EQ(NodeWithKey(help, QStringLiteral("Main4"))->childCount(), 6);
    EXPECT_EQ(NodeWithKey(help, QStringLiteral("Main2"))->childCount(), 8);
}

TEST(HelpWindow, TopicNodesShowTheirTopicsAndOtherClicksChangeNothing) {
    HelpWindow help;
    // The topic index is one below the number in the key: K02 shows topic 1, K08 topic 7 and K18
    // topic 17.
    help.clickNode(NodeWithKey(help, QStringLiteral("K02")));
    EXPECT_EQ(ShownText(help), AsShown(HelpTopic(1)));
    EXPECT_TRUE(ShownText(help).startsWith(QStringLiteral("程 序 简 介\n")));
    // Topic 1 is on screen before the loop, so a root or section click that cleared or replaced
    // the text would show up here.
    for (const char *key : {"Main", "Main1", "Main2", "Main3", "Main4"}) {
        help.clickNode(NodeWithKey(help, QString::fromLatin1(key)));
        EXPECT_EQ(ShownText(help), AsShown(HelpTopic(1))) << key;
    }
    help.clickNode(NodeWithKey(help, QStringLiteral("K18")));
    EXPECT_EQ(ShownText(help), AsShown(HelpTopic(17)));
    EXPECT_TRUE(ShownText(help).startsWith(QStringLiteral("首先")));
    help.clickNode(nullptr);
    EXPECT_EQ(ShownText(help), AsShown(HelpTopic(17)));
}

TEST(HelpWindow, TheFirmwareSectionFollowsWithATopicPerEntry) {
    HelpWindow help;
    QTreeWidgetItem *section = NodeWithKey(help, QStringLiteral("Main5"));
    ASSERT_NE(section, nullptr);
    QStringList entries;
    for (int i = 0; i < section->childCount(); ++i) {
        entries << section->child(i)->text(0);
        help.clickNode(section->child(i));
        // The topic is looked up by the key stored on the node and dereferenced at once, so every
        // child of this section needs a key that FirmwareHelpTopic knows.
        EXPECT_EQ(ShownText(help),
                  AsShown(*FirmwareHelpTopic(section->child(i)->data(0, Qt::UserRole).toString().toStdString())));
        EXPECT_TRUE(ShownText(help).startsWith(section->child(i)->text(0) + QStringLiteral("\n")));
    }
    // Also catches an empty section, for which the loop above would check nothing.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("复制为C数组"), QStringLiteral("导出固件字模表"),
                                    QStringLiteral("校验字模"), QStringLiteral("显示效果预览")}));
}

TEST(HelpWindow, ClicksWithTheMouseGoThroughTheKeyRule) {
    HelpWindow help;
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    QTreeWidget *tree = help.tree();
    const auto click = [&](const char *key) {
        QTreeWidgetItem *item = NodeWithKey(help, QString::fromLatin1(key));
        // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to
        // the tree. The item must be visible, since one under a collapsed parent has no rectangle
        // to hit.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    };
    click("Main");
    EXPECT_EQ(ShownText(help), QString::fromStdString(HelpStartText()));
    tree->expandAll();
    click("K08");
    EXPECT_EQ(ShownText(help), AsShown(HelpTopic(7)));
    click("Main4");
    EXPECT_EQ(ShownText(help), AsShown(HelpTopic(7)));
}

TEST(DividerLayout, FollowsThePointerAndKeepsBothWidthsNonNegative) {
    constexpr int kClient = 730;
    // The fields are tree width, bar left, text left and text width. The bar takes 12 pixels: 273
    // + 12 = 285, and 730 - 285 = 445 remain for the text.
    const DividerLayout start = LayoutForTreeWidth(273, kClient);
    EXPECT_EQ(start, (DividerLayout{273, 273, 285, 445}));

    struct Case {
        bool overTree;
        int x;
        DividerLayout expected;
    };
    // Over the tree, x is the new tree width itself; over the text it is added to the old one, as
    // in 273 + 60 = 333. The tree stops at 730 - 12 = 718, where the text has no width left.
    const std::vector<Case> cases{
        {true, 100, {100, 100, 112, 618}}, // narrower tree, wider text by the same amount
        {true, 1, {1, 1, 13, 717}},
        {true, 0, start},                  // at the tree's left edge: nothing
        {true, -40, start},                // left of it: nothing
        {false, 0, start},                 // at the pane's left edge
        {false, 60, {333, 333, 345, 385}}, // the tree grows by the distance into the pane
        {false, 445, {718, 718, 730, 0}},  // the whole pane: the text width ends at zero
        {false, 600, {718, 718, 730, 0}},  // further still: clamped
        {true, 900, {718, 718, 730, 0}},
    };
    // Each case drags from the same start, so the results do not build on one another.
    for (const auto &[overTree, x, expected] : cases) {
        const DividerLayout after = overTree ? DragOverTree(start, x, kClient) : DragOverText(start, x, kClient);
        EXPECT_EQ(after, expected) << (overTree ? "tree " : "text ") << x;
        EXPECT_GE(after.treeWidth, 0);
        EXPECT_GE(after.textWidth, 0);
    }
}

TEST(HelpWindow, DraggingTheBarMovesTreeBarAndTextPane) {
    HelpWindow help;
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    auto *bar = help.findChild<QPushButton *>(QStringLiteral("Command1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), QString(39, QLatin1Char('|')));
    const int treeHeight = help.tree()->height();

    // Press the bar and move the pointer over the tree, then over the text pane.
    const auto moveTo = [&](QPoint inWindow) {
        // The event goes straight to the bar, which as the pressed widget would receive the moves
        // wherever the pointer is. The bar shifts during the drag, so its local position is worked
        // out anew on each call.
        QMouseEvent move(QEvent::MouseMove, bar->mapFromGlobal(help.mapToGlobal(inWindow)), help.mapToGlobal(inWindow),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
    };
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(6, 100));
    moveTo(QPoint(200, 100));
    EXPECT_EQ(help.layout(), (DividerLayout{200, 200, 212, 518}));
    EXPECT_EQ(help.tree()->geometry(), QRect(0, 0, 200, treeHeight));
    EXPECT_EQ(bar->x(), 200);
    EXPECT_EQ(help.textPane()->geometry().left(), 212);
    EXPECT_EQ(help.textPane()->width(), 518);

    moveTo(QPoint(205, 100)); // over the bar itself: nothing
    EXPECT_EQ(help.layout().treeWidth, 200);
    // The text pane starts at 212, so 262 lies 50 inside it: the tree grows from 200 to 250 and
    // the text keeps 730 - 262 = 468.
    moveTo(QPoint(262, 100)); // 50 into the text pane
    EXPECT_EQ(help.layout(), (DividerLayout{250, 250, 262, 468}));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(6, 100));
    // moveTo still reports the left button as held, so the drag has to end through the release
    // event and not through the button state of the move.
    moveTo(QPoint(100, 100)); // released: the pointer no longer drags
    EXPECT_EQ(help.layout().treeWidth, 250);
}

TEST(HelpWindow, OpenRunsTheWindowModally) {
    bool seen = false;
    // Queued before the window opens, because OpenHelpWindow blocks until it is closed; the timer
    // fires inside that modal event loop.
    QTimer::singleShot(0, [&] {
        if (auto *help = qobject_cast<HelpWindow *>(QApplication::activeModalWidget())) {
            seen = true;
            EXPECT_TRUE(help->isModal());
            EXPECT_EQ(help->windowTitle(), QStringLiteral("帮助"));
        }
        // Runs even if the cast above failed, so that an unexpected dialog is closed too and the
        // blocking call can return.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
                dialog->close(); // the close box
    });
    OpenHelpWindow(nullptr);
    // The checks in the timer are skipped when no modal help window is found; this flag turns that
    // case into a failure.
    EXPECT_TRUE(seen);
}
