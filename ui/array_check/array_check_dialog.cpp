/*
 * Turns pasted glyph bytes into a readable report, either by drawing them in a chosen cell and
 * layout or by searching the fonts for them. Both ways read the text box and the two combo boxes
 * afresh and replace the whole report, so no parsed result is kept between runs. The combo boxes
 * hold only positions, which index the cell table and the layout list. Changing either redraws the
 * report and remembers the position for the next time the dialog opens without text.
 */
#include "array_check_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "array_check_texts.h"
#include "check/array_check.h"
#include "dialog_settings.h"
#include "glyph_texts/arrangements.h"
#include "screen_fit.h"

namespace tavelin {
namespace {

struct CellChoice {
    const char *text;
    int width;
    int height;
};
// The order is part of the behaviour: a row's position is its combo box index, the constructor
// picks rows 0, 1 and 2 by number, and the index is what gets remembered. Moving a row would
// change what a remembered index means.
constexpr CellChoice kCells[] = {
    {"12×12", 12, 12}, {"16×16", 16, 16}, {"24×24", 24, 24}, {"6×12 ASCII", 6, 12}, {"8×16 ASCII", 8, 16},
    {"12×24 ASCII", 12, 24},
};

QString Text(const std::string &text) {
    return QString::fromStdString(text);
}

} // namespace

ArrayCheckDialog::ArrayCheckDialog(const ArrayCheckRequest &request, DialogService &dialogs, QWidget *parent)
    : QDialog(parent), request_(request), dialogs_(dialogs) {
    setObjectName(QStringLiteral("ArrayCheckDialog"));
    setWindowTitle(QStringLiteral("校验字模"));

    arrayText_ = new QPlainTextEdit(this);
    arrayText_->setObjectName(QStringLiteral("ArrayText"));
    arrayText_->setPlaceholderText(QStringLiteral("在此粘贴字模数组：C 数组、汇编 DB 行或十六进制字节"));
    arrayText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    arrayText_->setPlainText(request.text);

    cellChoice_ = new QComboBox(this);
    cellChoice_->setObjectName(QStringLiteral("CellChoice"));
    for (const CellChoice &cell : kCells)
        cellChoice_->addItem(QString::fromUtf8(cell.text));
    // 12 selects row 0 and 24 row 2; any other size falls back to 16×16 in row 1.
    cellChoice_->setCurrentIndex(request.cellSize == 12 ? 0 : request.cellSize == 24 ? 2 : 1);

    // Every layout in Chinese words; the command line's option words show as its tooltip.
    layoutChoice_ = new QComboBox(this);
    layoutChoice_->setObjectName(QStringLiteral("LayoutChoice"));
    // Items are added in the order of AllLayouts(), because layout() turns the combo box index
    // straight back into a position in that list.
    for (const Layout layout : AllLayouts()) {
        layoutChoice_->addItem(Text(std::string(ScanChinese(layout.scan)) + "、" +
                                    std::string(BitOrderChinese(layout.bitOrder)) + "、" +
                                    std::string(InkChinese(layout.ink))));
        layoutChoice_->setItemData(layoutChoice_->count() - 1, Text(DescribeLayout(layout)), Qt::ToolTipRole);
    }
    // An arrangement may have no layout for this cell size; the row layout is then selected.
    const auto start = LayoutOf(ArrangementAt(request.arrangement), request.cellSize);
    const auto layouts = AllLayouts();
    layoutChoice_->setCurrentIndex(
        int(std::find(layouts.begin(), layouts.end(), start.value_or(kRowLayout)) - layouts.begin()));

    if (request.text.isEmpty()) {
        // Nothing handed over: the cell and layout of the last check.
        const auto restore = [](QComboBox *combo, const QString &key) {
            // With nothing remembered, the current index is the default, so the choice made above
            // stays. The clamp covers a value from a longer list: 9 with six cells gives 5.
            combo->setCurrentIndex(
                std::clamp(RememberedValue(key, combo->currentIndex()).toInt(), 0, combo->count() - 1));
        };
        restore(cellChoice_, QStringLiteral("array_check/cell"));
        restore(layoutChoice_, QStringLiteral("array_check/layout"));
    }

    decodeButton_ = new QPushButton(QStringLiteral("显示"), this);
    decodeButton_->setObjectName(QStringLiteral("DecodeButton"));
    identifyButton_ = new QPushButton(QStringLiteral("识别"), this);
    identifyButton_->setObjectName(QStringLiteral("IdentifyButton"));

    report_ = new QPlainTextEdit(this);
    report_->setObjectName(QStringLiteral("ArrayReport"));
    report_->setReadOnly(true);
    report_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont pictureFont = request.pictureFont;
    // Caps the report at 9 points so that large glyphs fit: 12 becomes 9 and 8 stays 8. Qt gives
    // -1 for a font sized in pixels, which also becomes 9.
    pictureFont.setPointSizeF(std::min(pictureFont.pointSizeF() > 0 ? pictureFont.pointSizeF() : 9.0, 9.0));
    report_->setFont(pictureFont);

    auto *choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("点阵："), this));
    choices->addWidget(cellChoice_);
    choices->addWidget(new QLabel(QStringLiteral("取模方式："), this));
    choices->addWidget(layoutChoice_, 1);
    choices->addWidget(decodeButton_);
    choices->addWidget(identifyButton_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(arrayText_, 2);
    layout->addLayout(choices);
    layout->addWidget(report_, 5);
    // Push buttons in a QDialog are auto-default, so Enter could otherwise click one of them.
    for (QPushButton *button : {decodeButton_, identifyButton_})
        button->setAutoDefault(false);
    setMinimumSize(520, 360);
    FitToScreen(*this, {720, 640});

    // Connected only after the starting choices are set, so setting them neither decodes nor
    // overwrites the remembered ones.
    connect(decodeButton_, &QPushButton::clicked, this, &ArrayCheckDialog::decode);
    connect(identifyButton_, &QPushButton::clicked, this, &ArrayCheckDialog::identify);
    connect(cellChoice_, &QComboBox::currentIndexChanged, this, &ArrayCheckDialog::decode);
    connect(layoutChoice_, &QComboBox::currentIndexChanged, this, &ArrayCheckDialog::decode);
    connect(cellChoice_, &QComboBox::currentIndexChanged, this,
            [](int index) { Remember(QStringLiteral("array_check/cell"), index); });
    connect(layoutChoice_, &QComboBox::currentIndexChanged, this,
            [](int index) { Remember(QStringLiteral("array_check/layout"), index); });
    if (!request.text.isEmpty())
        decode();
}

ArrayCheckDialog::~ArrayCheckDialog() = default;

// The index is valid because the constructor fills the list and selects a row, and nothing empties
// it later.
int ArrayCheckDialog::cellWidth() const {
    return kCells[std::size_t(cellChoice_->currentIndex())].width;
}
int ArrayCheckDialog::cellHeight() const {
    return kCells[std::size_t(cellChoice_->currentIndex())].height;
}
Layout ArrayCheckDialog::layout() const {
    return AllLayouts()[std::size_t(layoutChoice_->currentIndex())];
}

void ArrayCheckDialog::decode() {
    const ArrayCheck check =
        DecodeArray(arrayText_->toPlainText().toStdString(), ArrayCell{cellWidth(), cellHeight(), layout()});
    // An error takes the place of the report, so an earlier result never stays beside text that
    // could not be read.
    report_->setPlainText(ChineseArrayReport(check.error ? Text(check.error->text()) : Text(check.report)));
}

void ArrayCheckDialog::identify() {
    // Built at the first search and kept, so later searches do not read the fonts again. An
    // identifier without fonts is kept as well, and each further click shows the same message.
    if (!identifier_)
        identifier_ = std::make_unique<GlyphIdentifier>(request_.fontDir);
    if (identifier_->empty()) {
        dialogs_.showError(this, QStringLiteral("没有可以查找的字库"));
        return;
    }
    // The chosen cell and layout are passed as the ones to prefer, not as a limit on the search.
    const ArrayCheck check = IdentifyArrayPreferring(arrayText_->toPlainText().toStdString(), *identifier_,
                                                     ArrayCell{cellWidth(), cellHeight(), layout()});
    if (check.error) {
        report_->setPlainText(ChineseArrayReport(Text(check.error->text())));
        return;
    }
    const QString cell = cellChoice_->currentText();
    // Says how the search went, since it differs: when the byte count is no whole number of
    // glyphs, the chosen cell cannot split the data, and each piece is looked up as it stands.
    const QString searched =
        check.wholePieces
            ? QStringLiteral("字节数不是整数个 %1 字模：每段按原样在所有点阵和取模方式中查找").arg(cell)
            : QStringLiteral("先按 %1、%2 查找，再查其他点阵和取模方式").arg(cell, layoutChoice_->currentText());
    report_->setPlainText(searched + QLatin1Char('\n') + ChineseArrayReport(Text(check.report)));
}

QString ArrayCheckDialog::report() const {
    return report_->toPlainText();
}

} // namespace tavelin
