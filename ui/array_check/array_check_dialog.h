#pragma once
// "校验字模": paste a glyph array, choose its cell and layout and see each glyph, or let "识别" find the
// character, font and layout it is. The report is the text "tavelin-cli decode" prints.

#include <QDialog>
#include <memory>

#include "check/glyph_identify.h"
#include "dialog_service.h"
#include "layout/layout.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace tavelin {

class ArrayCheckDialog : public QDialog {
    Q_OBJECT
public:
    ArrayCheckDialog(const ArrayCheckRequest &request, DialogService &dialogs, QWidget *parent = nullptr);
    ~ArrayCheckDialog() override;

    // Shows each glyph of the pasted text in the chosen cell and layout.
    void decode();
    // Names the character, font and layout of each glyph.
    void identify();
    QString report() const;

private:
    int cellWidth() const;
    int cellHeight() const;
    Layout layout() const;

    ArrayCheckRequest request_;
    DialogService &dialogs_;
    std::unique_ptr<GlyphIdentifier> identifier_; // the fonts are read at the first "识别"
    QPlainTextEdit *arrayText_ = nullptr;
    QComboBox *cellChoice_ = nullptr;
    QComboBox *layoutChoice_ = nullptr;
    QPushButton *decodeButton_ = nullptr;
    QPushButton *identifyButton_ = nullptr;
    QPlainTextEdit *report_ = nullptr;
};

} // namespace tavelin
