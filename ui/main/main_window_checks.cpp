// The context menus that open "校验字模" and "显示效果预览" from the glyph list and the data texts.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "main_window.h"
#include "window_fonts.h"

namespace tavelin {
namespace {

const QString kCheckArrayText = QStringLiteral("校验字模");
const QString kDisplayPreviewText = QStringLiteral("显示效果预览");

// The owner is the action's parent and deletes it. Several widgets get an action of the same name,
// so a search by object name has to start from the owner.
QAction *MakeAction(const QString &text, const char *name, QWidget *owner) {
    auto *action = new QAction(text, owner);
    action->setObjectName(QString::fromLatin1(name));
    owner->addAction(action);
    return action;
}

} // namespace

// The list and all ten text boxes must exist before this runs, since it sets their menu policies
// and attaches actions to them.
void MainWindow::buildCheckMenus() {
    // The glyph list: its menu is its actions, after the firmware table's.
    listView1_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(MakeAction(kCheckArrayText, "CheckArrayAction", listView1_), &QAction::triggered, this, [this] {
        const int arrangement = combo2_->currentIndex();
        QString text;
        // Without a current row the text stays empty and the check still opens. The row and the
        // output format are read when the action is triggered, not when the menu is built.
        if (currentIndex_ >= 1 && currentIndex_ <= int(rows_.size())) {
            const GlyphRow &row = rows_[std::size_t(currentIndex_ - 1)];
            const Arrangement a = ArrangementAt(arrangement);
            text = QString::fromStdString(outputFormat_ == OutputFormat::C ? row.cText(a) : row.asmText(a));
        }
        openArrayCheck(text, arrangement);
    });
    connect(MakeAction(kDisplayPreviewText, "DisplayPreviewAction", listView1_), &QAction::triggered, this,
            &MainWindow::openDisplayPreview);

    // The data texts keep their copy menu, with "校验字模" for the text they hold.
    for (auto *boxes : {&asmBoxes_, &cBoxes_})
        for (int k = 0; k < int(boxes->size()); ++k) {
            // k is both the box's place in its array and the arrangement passed on. box and k are
            // captured by value because the handlers run long after the loop has ended.
            QPlainTextEdit *box = (*boxes)[std::size_t(k)];
            box->setContextMenuPolicy(Qt::CustomContextMenu);
            QAction *check = MakeAction(kCheckArrayText, "CheckArrayAction", box);
            connect(check, &QAction::triggered, this, [this, box, k] { openArrayCheck(box->toPlainText(), k); });
            connect(box, &QWidget::customContextMenuRequested, box, [box, check](const QPoint &at) {
                // Each request creates a new menu that the caller must delete. exec blocks until
                // the menu closes, and check belongs to the box, so it survives the deletion and
                // serves the next menu.
                QMenu *menu = box->createStandardContextMenu();
                menu->addSeparator();
                menu->addAction(check);
                menu->exec(box->mapToGlobal(at));
                delete menu;
            });
        }
}

void MainWindow::openArrayCheck(const QString &text, int arrangement) {
    ArrayCheckRequest request;
    request.text = text;
    request.fontDir = font_.fontPath.parent_path();
    request.cellSize = font_.cellSize;
    // A current row brings the cell size from its own tag, because the font selected now may
    // differ from the one the row was found with. The selected font's size serves only when there
    // is no current row.
    if (currentIndex_ >= 1 && currentIndex_ <= int(rows_.size()))
        request.cellSize = ParseGlyphTag(rows_[std::size_t(currentIndex_ - 1)].tag).cellSize;
    request.arrangement = arrangement;
    request.pictureFont = TextPictureFont();
    dialogs_.openArrayCheck(this, request);
}

// Previews the whole input line, whether or not its characters have been found, in the selected
// font and the picture's current colours.
void MainWindow::openDisplayPreview() {
    DisplayPreviewRequest request;
    request.text = text3_->text();
    request.fontDir = font_.fontPath.parent_path();
    request.fontIndex = font_.fontIndex;
    request.foreColor = settings_.picture.foreColor;
    request.backColor = settings_.picture.backColor;
    dialogs_.openDisplayPreview(this, request);
}

} // namespace tavelin
