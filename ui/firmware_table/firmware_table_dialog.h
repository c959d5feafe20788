#pragma once
// "导出固件字模表…": the glyph list's characters as a firmware glyph table, with the layout choices, a live
// preview of the current row's table, Save and Copy; and "复制为C数组" for one row in the last layout used.
// The text comes from the same engine job as "tavelin-cli table", for the arguments the choices stand for.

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
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;

namespace tavelin {

struct FirmwareTableChoice {
    Layout layout = kRowLayout;
    bool nativeCell = false; // the 12x12 font in its own 12x12 cell
    std::string name = "tavelin_font";
    TableIndex index = TableIndex::Unicode;
    TableFormat format = TableFormat::C;
};

// The font the glyph list was found in.
struct FirmwareTableFont {
    std::filesystem::path fontDir;
    int fontIndex = kDefaultFontIndex;
    Scheme scheme;
};

// The "tavelin-cli table" arguments that the choice stands for, the characters (UTF-8) last.
std::vector<std::string> FirmwareTableArguments(const FirmwareTableChoice &choice, const FirmwareTableFont &font,
                                                const std::string &characters);
// The table of those arguments, made by the command's own engine job.
TableOutput MakeFirmwareTable(const FirmwareTableChoice &choice, const FirmwareTableFont &font,
                              const std::string &characters);
// The choice last used in this run of the program.
FirmwareTableChoice &LastFirmwareTableChoice();

class FirmwareTableDialog : public QDialog {
    Q_OBJECT
public:
    // characters: the glyph list's characters in list order; current: the current row's character.
    FirmwareTableDialog(FirmwareTableFont font, std::vector<std::string> characters, std::string current,
                        DialogService &dialogs, QWidget *parent = nullptr);

    FirmwareTableChoice choice() const;
    QString previewText() const;
    // The arguments the preview is the output of.
    std::vector<std::string> previewArguments() const;
    void save();
    void copy();

private:
    void applyPreset(int position);
    void updatePreview();
    std::string allCharacters() const;

    FirmwareTableFont font_;
    std::vector<std::string> characters_;
    std::string current_;
    DialogService &dialogs_;
    QComboBox *preset_ = nullptr;
    QComboBox *scan_ = nullptr;
    QComboBox *bitOrder_ = nullptr;
    QComboBox *ink_ = nullptr;
    QCheckBox *nativeCell_ = nullptr;
    QLineEdit *name_ = nullptr;
    QComboBox *index_ = nullptr;
    QComboBox *format_ = nullptr;
    QPlainTextEdit *preview_ = nullptr;
};

// Gives the glyph list its context menu: "复制为C数组" and "导出固件字模表…". font gives the list's font at the
// time of the click; the list's rows, in order, are the characters (column 0).
void InstallFirmwareTableMenu(QTreeWidget *list, std::function<FirmwareTableFont()> font, DialogService &dialogs);

} // namespace tavelin
