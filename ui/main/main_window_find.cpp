// Find and the display of the current row.
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <utility>

#include "busy_pointer.h"
#include "firmware_table_dialog.h"
#include "font/glyph_lookup.h"
#include "glyph_texts/glyph_row.h"
#include "glyph_texts/text_picture.h"
#include "main_window.h"
#include "main_window_texts.h"

namespace tavelin {

void MainWindow::find() {
    BusyPointer busy;
    const QList<uint> characters = text3_->text().toUcs4();
    if (characters.isEmpty())
        return;
    progressBar1_->setRange(0, int(characters.size()));
    progressBar1_->setValue(0);
    progressBar1_->show();
    // Each found row becomes the current row; it is drawn once, before a message box and at the end,
    // since nothing between two of those moments is ever on screen.
    bool rowToShow = false;
    const auto showLastRow = [&] {
        if (!std::exchange(rowToShow, false))
            return;
        markRow(int(rows_.size()));
        showRow(int(rows_.size()));
        updateCounter();
    };
    // The font file is read once for the whole Find.
    const FontImage image(font_);
    // A repaint of the bar costs more than a lookup: it follows the count at most every 32 characters or
    // 16 ms, whichever comes first, and always before a message and at the end.
    constexpr qsizetype kStepCharacters = 32;
    constexpr qint64 kStepMilliseconds = 16;
    QElapsedTimer sinceStep;
    sinceStep.start();
    qsizetype shownStep = 0;
    const auto showProgress = [&](qsizetype done) {
        if (done == shownStep)
            return;
        progressBar1_->setValue(int(done));
        shownStep = done;
        sinceStep.restart();
    };
    for (qsizetype i = 0; i < characters.size(); ++i) {
        if (i + 1 - shownStep >= kStepCharacters || sinceStep.elapsed() >= kStepMilliseconds)
            showProgress(i + 1);
        GlyphRow row;
        const LookupResult result = FindGlyph(image, settings_.scheme, char32_t(characters[i]), row);
        if (result != LookupResult::GlyphFound) {
            showProgress(i + 1);
            showLastRow();
            {
                BusyPointerPause pause;
                dialogs_.showError(this, QString::fromUtf8(LookupMessage(result)));
            }
            (IsFontFault(result) ? static_cast<QWidget *>(combo1_) : text3_)->setFocus();
            continue;
        }
        appendRow(row);
        rowToShow = true;
        closePalette();
    }
    showProgress(characters.size());
    showLastRow();
    // Hidden before it is emptied: the empty bar is never worth a repaint.
    progressBar1_->hide();
    progressBar1_->setValue(0);
}

void MainWindow::appendRow(const GlyphRow &row) {
    rows_.push_back(row);
    auto *item = new QTreeWidgetItem;
    for (int column = 0; column < kGlyphListColumnCount; ++column) {
        // One line per row in the list; the whole text shows in the tooltip.
        const QString text = QString::fromStdString(row.column(column));
        item->setText(column, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed());
        if (column >= 2)
            item->setToolTip(column, text);
    }
    item->setIcon(0, listIcon_);
    item->setData(0, Qt::UserRole, QString::fromStdString(row.tag));
    SetRowFont(item, font_.fontIndex, settings_.scheme); // the firmware tables use the row's own font
    listView1_->addTopLevelItem(item);
}

void MainWindow::removeRow(int index) {
    rows_.erase(rows_.begin() + (index - 1));
    const QSignalBlocker quiet(listView1_);
    delete listView1_->takeTopLevelItem(index - 1);
}

void MainWindow::markRow(int index) {
    const QSignalBlocker quiet(listView1_);
    listView1_->setCurrentItem(listView1_->topLevelItem(index - 1));
}

void MainWindow::showRow(int index) {
    const GlyphRow &row = rows_.at(index - 1);
    label3_->setText(QString::fromStdString(row.character));
    for (int k = 0; k < 5; ++k) {
        asmBoxes_[k]->setPlainText(QString::fromStdString(row.asmTexts[k]));
        cBoxes_[k]->setPlainText(QString::fromStdString(row.cTexts[k]));
    }
    currentIndex_ = index;
    label6_->setText(texts::kGlyphFontPrefix + QString::fromStdString(row.fontLabel));
    showTavelin(row);
}

void MainWindow::showTavelin(const GlyphRow &row) {
    BusyPointer busy;
    text1_->setPlainText(QString::fromStdString(TextPictureOfRow(row, settings_.picture.characters)));
}

void MainWindow::clearDisplay() {
    asmBoxes_[0]->clear();
    text1_->clear();
    for (int k = 1; k < 5; ++k)
        asmBoxes_[k]->clear();
    for (QPlainTextEdit *box : cBoxes_)
        box->clear();
    currentIndex_ = 0;
    label3_->clear();
}

void MainWindow::updateCounter() {
    label2_->setText(texts::CounterText(qsizetype(rows_.size())));
}

} // namespace tavelin
