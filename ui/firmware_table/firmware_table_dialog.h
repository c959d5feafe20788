#pragma once
// "导出固件字模表…": the glyph list's characters as a firmware glyph table, with the layout choices, a live
// preview of the current row's table, Save and Copy; and "复制为C数组": the selected rows' glyph arrays in the
// last layout used. The text comes from the same engine job as "tavelin-cli table", for the arguments the
// choices stand for. Each row keeps the font it was found in.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialog_service.h"
#include "font/font_catalogue.h"
#include "font/twelve_to_sixteen.h"
#include "formats/glyph_table.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavelin {

struct FirmwareTableChoice {
    Layout layout = kRowLayout;
    std::string preset;      // the controller the layout was chosen by, empty for one chosen by hand
    bool nativeCell = false; // the 12x12 font in its own 12x12 cell
    std::string name = "tavelin_font";
    TableIndex index = TableIndex::Unicode;
    TableFormat format = TableFormat::C;
    friend bool operator==(const FirmwareTableChoice &, const FirmwareTableChoice &) = default;
};

// The font a row of the glyph list was found in.
struct FirmwareTableFont {
    std::filesystem::path fontDir;
    int fontIndex = kDefaultFontIndex;
    Scheme scheme;
    friend bool operator==(const FirmwareTableFont &, const FirmwareTableFont &) = default;
};

struct FirmwareTableRow {
    std::string character; // UTF-8
    FirmwareTableFont font;
};

// The "tavelin-cli table" arguments that the choice stands for, the characters (UTF-8) last.
std::vector<std::string> FirmwareTableArguments(const FirmwareTableChoice &choice, const FirmwareTableFont &font,
                                                const std::string &characters);
// The table of those arguments, made by the command's own engine job.
TableOutput MakeFirmwareTable(const FirmwareTableChoice &choice, const FirmwareTableFont &font,
                              const std::string &characters);
// The choice last used, kept between runs.
FirmwareTableChoice &LastFirmwareTableChoice();
// The choice as stored in the dialog settings, and storing one there.
FirmwareTableChoice StoredFirmwareTableChoice();
void StoreFirmwareTableChoice(const FirmwareTableChoice &choice);

// The standalone C arrays of rows' glyphs in the choice's layout, each named after its character's code;
// a character that comes twice is written once.
std::string GlyphArraysOfRows(const std::vector<FirmwareTableRow> &rows, const FirmwareTableChoice &choice);

// What a C name may hold, said when a name is refused.
inline const QString kTableNameRule = QStringLiteral("名称只能由英文字母、数字和下划线组成，且不能以数字开头");

class FirmwareTableDialog : public QDialog {
    Q_OBJECT
public:
    // rows: the glyph list in list order; current: the position of the current row (its table is previewed).
    FirmwareTableDialog(std::vector<FirmwareTableRow> rows, int current, DialogService &dialogs,
                        QWidget *parent = nullptr);
    // All rows in one font.
    FirmwareTableDialog(const FirmwareTableFont &font, const std::vector<std::string> &characters,
                        const std::string &current, DialogService &dialogs, QWidget *parent = nullptr);

    FirmwareTableChoice choice() const;
    QString previewText() const;
    // The arguments the preview is the output of.
    std::vector<std::string> previewArguments() const;
    // The line under the preview: what was saved, or why not.
    QString statusText() const;
    void save();
    void copy();

private:
    void applyPreset(int position);
    void updatePreview();
    void restoreChoice(const FirmwareTableChoice &last);
    const FirmwareTableFont &currentFont() const;

    std::vector<FirmwareTableRow> rows_;
    int current_ = -1;
    DialogService &dialogs_;
    QComboBox *preset_ = nullptr;
    QComboBox *scan_ = nullptr;
    QComboBox *bitOrder_ = nullptr;
    QComboBox *ink_ = nullptr;
    QCheckBox *nativeCell_ = nullptr;
    QLineEdit *name_ = nullptr;
    QComboBox *index_ = nullptr;
    QComboBox *format_ = nullptr;
    QLabel *fontNote_ = nullptr;
    QPlainTextEdit *preview_ = nullptr;
    QLabel *status_ = nullptr;
};

// Marks a row of the glyph list with the font it was found in (the menu's tables use it).
void SetRowFont(QTreeWidgetItem *item, int fontIndex, Scheme scheme);

// The rows of the glyph list, or only its selected rows, each in the font it is marked with (fallback's
// font when not marked; fallback's folder always).
std::vector<FirmwareTableRow> ListRows(const QTreeWidget *list, const FirmwareTableFont &fallback,
                                       bool selectedOnly = false);

// Gives the glyph list its context menu: "复制为C数组" and "导出固件字模表…"; every entry of the menu is
// disabled while the list is empty. font gives the font folder, and the font of rows not marked.
void InstallFirmwareTableMenu(QTreeWidget *list, std::function<FirmwareTableFont()> font, DialogService &dialogs);

} // namespace tavelin
