// The button area: list operations, export, picture settings and the secondary windows; the palette.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "character_steps.h"
#include "glyph_texts/export_file.h"
#include "glyph_texts/export_writer.h"
#include "help_window.h"
#include "main_window.h"
#include "main_window_texts.h"
#include "meter_demo_window.h"
#include "scheme_designer.h"
#include "symbol_palette.h"
#include "twips.h"

namespace tavelin {
namespace {

// Points for the palette and its shadow, given in twips. In both places below, the shadow lies 120
// twips to the right of the panel and 100 below it, so the two points of a place have to move
// together.
struct PalettePlace {
    QPoint panel;
    QPoint shadow;
};
const PalettePlace kInsertPlace{TwipsPoint(1680, 2040), TwipsPoint(1800, 2140)};
const PalettePlace kPickPlace{TwipsPoint(3960, 2040), TwipsPoint(4080, 2140)};

} // namespace

// Every button closes the palette first, so it is gone before a question or a window appears. An
// index outside 1 to 11 does nothing more.
void MainWindow::onCommand20(int index) {
    closePalette();
    switch (index) {
    case 1:
        deleteAllRows();
        break;
    case 2:
        exportRows(true);
        break;
    case 3:
        exportRows(false);
        break;
    case 4:
        choosePictureColor(true);
        break;
    case 5:
        choosePictureColor(false);
        break;
    case 6:
        close();
        break;
    case 7:
        switchBackgroundChar();
        break;
    case 8:
        deleteCurrentRow();
        break;
    case 9:
        openWindow([this] { OpenMeterDemoWindow(dialogs_, this); });
        break;
    case 10:
        openWindow([this] { OpenSchemeDesigner(settings_, this); });
        break;
    case 11:
        openWindow([this] { OpenHelpWindow(this); });
        break;
    }
}

// The guard gives the pointer back when open returns and also when it throws. open has to block
// until its window is closed, or the busy pointer would vanish at once.
void MainWindow::openWindow(const std::function<void()> &open) {
    setCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([this] { unsetCursor(); });
    open();
}

void MainWindow::deleteAllRows() {
    if (rows_.empty() || !dialogs_.confirm(this, texts::kConfirmDeleteAll))
        return;
    rows_.clear();
    // Emptying the list can signal a change of its current item. rows_ is already empty here, so a
    // handler that looked up a row would fail; the signals are held back.
    const QSignalBlocker quiet(listView1_);
    listView1_->clear();
    clearDisplay();
    updateCounter();
}

// removeRow leaves currentIndex_ at the old position, and the next row is worked out from it. With
// three rows and the third current, two remain, 3 - 1 equals 2 and row 2 is shown. With the second
// current, 1 differs from 2, so index 2 stays and now names the former third row.
void MainWindow::deleteCurrentRow() {
    if (rows_.empty() || currentIndex_ == 0 || !dialogs_.confirm(this, texts::kConfirmDeleteOne))
        return;
    removeRow(currentIndex_);
    if (rows_.empty()) {
        clearDisplay();
    } else {
        // The row that moved into the removed one's place, or the new last row.
        const int next = currentIndex_ - 1 == int(rows_.size()) ? currentIndex_ - 1 : currentIndex_;
        markRow(next);
        showRow(next);
    }
    updateCounter();
}

void MainWindow::exportRows(bool allRows) {
    if (rows_.empty())
        return;
    const std::optional<QString> name = dialogs_.saveFileName(this, exportFolder_, texts::kExportFilter);
    if (!name)
        return;
    // Remembered before the overwrite question, so declining to overwrite still changes where the
    // next dialog opens.
    exportFolder_ = QFileInfo(*name).absolutePath();
    if (QFileInfo::exists(*name) && !dialogs_.confirm(this, texts::kConfirmOverwrite))
        return;
    const Arrangement arrangement = ArrangementAt(combo2_->currentIndex());
    // The old file is replaced only by a complete new one.
    const std::filesystem::path path = name->toStdString();
    const WriteOutcome outcome = allRows ? WriteRowsExport(path, rows_, arrangement)
                                         : WriteRowExport(path, rows_.at(currentIndex_ - 1), arrangement);
    if (!outcome.ok)
        dialogs_.showError(
            this, texts::kExportFailed.arg(QDir::toNativeSeparators(*name), QString::fromStdString(outcome.reason)));
}

void MainWindow::choosePictureColor(bool foreground) {
    const QPalette::ColorRole role = foreground ? QPalette::Text : QPalette::Base;
    const std::optional<QColor> color = dialogs_.chooseColor(this, text1_->palette().color(role));
    if (!color)
        return;
    // Changing a copy and setting it back keeps the palette's other roles. The colour also goes to
    // settings_, from which openDisplayPreview takes it.
    QPalette colors = text1_->palette();
    colors.setColor(role, *color);
    text1_->setPalette(colors);
    (foreground ? settings_.picture.foreColor : settings_.picture.backColor) = text1_->palette().color(role);
}

void MainWindow::switchBackgroundChar() {
    if (rows_.empty())
        return;
    settings_.picture.characters.backgroundOn = !settings_.picture.characters.backgroundOn;
    redrawCurrentRow();
}

// currentIndex_ is 1-based and 0 means that no row is shown. In that case a changed setting takes
// effect with the next row drawn.
void MainWindow::redrawCurrentRow() {
    if (currentIndex_ > 0)
        showTavelin(rows_.at(currentIndex_ - 1));
}

void MainWindow::openPalette(PaletteMode mode) {
    if (mode == PaletteMode::PickDisplayChar && rows_.empty())
        return;
    paletteMode_ = mode;
    const PalettePlace &place = mode == PaletteMode::InsertSymbol ? kInsertPlace : kPickPlace;
    picture1_->move(place.panel);
    picture2_->move(place.shadow);
    picture1_->showEditKeys(mode == PaletteMode::InsertSymbol);
    // An open palette is closed even when the call asks for the other mode. Mode, place and keys
    // have already changed by then.
    if (!picture1_->isHidden()) {
        closePalette();
    } else {
        // The panel is raised after its shadow, or the shadow would cover it.
        picture2_->show();
        picture2_->raise();
        picture1_->show();
        picture1_->raise();
    }
    if (mode == PaletteMode::InsertSymbol)
        text3_->setFocus();
}

void MainWindow::useSymbol(int index) {
    const QString symbol = PaletteSymbol(index);
    if (paletteMode_ == PaletteMode::PickDisplayChar)
        setDisplayChar(symbol);
    else
        insertSymbol(symbol);
}

void MainWindow::setDisplayChar(const QString &symbol) {
    settings_.picture.characters.displayChar = symbol.toStdString();
    redrawCurrentRow();
}

void MainWindow::insertSymbol(const QString &symbol) {
    QString text = text3_->text();
    // A selection stays and the symbol follows it; otherwise the symbol goes in at the caret.
    const int pos = text3_->hasSelectedText() ? text3_->selectionEnd() : text3_->cursorPosition();
    text.insert(pos, symbol);
    // At the limit nothing goes in, but the caret still ends after the selection with nothing selected.
    const bool fits = text.toUcs4().size() <= kInputLimit;
    if (fits)
        text3_->setText(text);
    // setText moves the caret to the end, so the position is set after it. With "中文", the caret at
    // 1 and "＋", the text becomes "中＋文" and the caret goes to 2.
    text3_->setCursorPosition(fits ? pos + int(symbol.size()) : pos);
    text3_->setFocus();
}

// Positions count UTF-16 units and one character can take two, hence UnitsBefore and UnitsAfter
// instead of a fixed step. With a selection, all three keys work from its start: if 文 is selected
// in "中文", p is 1 and key 0 leaves "文" with the caret at 0.
void MainWindow::pressEditKey(int index) {
    QString text = text3_->text();
    const int p = text3_->hasSelectedText() ? text3_->selectionStart() : text3_->cursorPosition();
    switch (index) {
    case 0: // "退格←": the character before p goes; a selection is not deleted
        if (p > 0) {
            const int units = UnitsBefore(text, p);
            text.remove(p - units, units);
            text3_->setText(text);
            text3_->setCursorPosition(p - units);
        }
        break;
    case 1: // "前移<<"
        if (p > 0)
            text3_->setCursorPosition(p - UnitsBefore(text, p));
        break;
    case 2: // "后移>>"
        text3_->setCursorPosition(std::min(int(text.size()), p + UnitsAfter(text, p)));
        break;
    }
    text3_->setFocus();
}

// Mouse moves over one button repeat its index, so the label is set only when the index changes.
// The starting value -1 matches no symbol, which lets the first hint through.
void MainWindow::showHint(int index) {
    if (paletteMode_ != PaletteMode::PickDisplayChar || index == hintIndex_)
        return;
    picture1_->hintLabel()->setText(texts::kHintPrefix + PaletteSymbol(index));
    hintIndex_ = index;
}

} // namespace tavelin
