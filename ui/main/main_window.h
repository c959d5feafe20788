#pragma once
// Form1: the start-up window. Finds glyphs, lists them, shows the chosen one as a picture and as
// data texts, exports and deletes rows, and opens the secondary windows.

#include <QIcon>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <vector>

#include "dialog_service.h"
#include "glyph_texts/glyph_row.h"
#include "program_settings.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTreeWidget;

namespace tavelin {

class PictureButton;
class SymbolPalette;

inline constexpr int kInputLimit = 256; // characters of Text3

enum class OutputFormat { Asm, C };
enum class PaletteMode { InsertSymbol, PickDisplayChar };

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // fontFolders are searched in order for each font file (see FontFolders); dialogs answers every question
    // the window asks. The start-up runs here: the window is filled and the default text already found.
    MainWindow(std::vector<std::filesystem::path> fontFolders, DialogService &dialogs, QWidget *parent = nullptr);
    // The same with one folder that holds the six font files.
    MainWindow(std::filesystem::path fontDir, DialogService &dialogs, QWidget *parent = nullptr)
        : MainWindow(std::vector{std::move(fontDir)}, dialogs, parent) {}
    ~MainWindow() override;

    // Looks up every character of Text3 and appends a row for each one found.
    void find();
    // Shows row index (1-based) of the glyph list and makes it current.
    void showRow(int index);
    // Replaces the picture in Text1 with the picture of row.
    void showTavelin(const GlyphRow &row);
    void closePalette();

    int currentIndex() const { return currentIndex_; }
    const std::vector<GlyphRow> &glyphList() const { return rows_; }
    OutputFormat outputFormat() const { return outputFormat_; }
    PaletteMode paletteMode() const { return paletteMode_; }
    ProgramSettings &settings() { return settings_; }
    const ProgramSettings &settings() const { return settings_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTopPanel();
    void buildAboutArea(QWidget *panel);
    void buildListArea();
    void buildDataTextArea();
    void buildPalette();
    void buildCheckMenus();
    void startUp();

    void selectFont(int fontIndex);
    void appendRow(const GlyphRow &row);
    void removeRow(int index);
    // Marks row index (1-based) as the list's selected row without showing it.
    void markRow(int index);
    void clearDisplay();
    void updateCounter();
    void setOutputFormat(OutputFormat format);
    void scrollDataTexts(int value);
    void openWebSite();

    void onCommand20(int index);
    void deleteAllRows();
    void deleteCurrentRow();
    void exportRows(bool allRows);
    void choosePictureColor(bool foreground);
    void switchBackgroundChar();
    void openPalette(PaletteMode mode);
    void useSymbol(int index);
    void showHint(int index);
    void pressEditKey(int index);
    void insertSymbol(const QString &symbol);
    void setDisplayChar(const QString &symbol);
    void redrawCurrentRow();
    // "校验字模" for a data text of an arrangement; "显示效果预览" of Text3.
    void openArrayCheck(const QString &text, int arrangement);
    void openDisplayPreview();
    // Opens a secondary window modally; the main window shows the busy pointer until it is closed.
    void openWindow(const std::function<void()> &open);

    std::vector<std::filesystem::path> fontFolders_;
    DialogService &dialogs_;
    ProgramSettings settings_;
    FontSelection font_;
    std::vector<GlyphRow> rows_; // the glyph list, in the order of ListView1's rows
    int currentIndex_ = 0;
    OutputFormat outputFormat_ = OutputFormat::Asm;
    PaletteMode paletteMode_ = PaletteMode::InsertSymbol;
    int hintIndex_ = -1;
    QString exportFolder_; // where the save dialog opens: the folder of the last export, at first the working folder

    QWidget *picture6_ = nullptr;
    QLabel *label3_ = nullptr;
    QComboBox *combo1_ = nullptr;
    QComboBox *combo2_ = nullptr;
    QLineEdit *text3_ = nullptr;
    PictureButton *command1_ = nullptr;
    PictureButton *command3_ = nullptr;
    std::array<PictureButton *, 12> command20_{}; // 1..11
    PictureButton *command21_ = nullptr;
    QProgressBar *progressBar1_ = nullptr;
    QGroupBox *frame2_ = nullptr;
    QTreeWidget *listView1_ = nullptr;
    QLabel *label2_ = nullptr;
    QLabel *label6_ = nullptr;
    QPushButton *command2_ = nullptr;
    QPushButton *command6_ = nullptr;
    QWidget *picture5_ = nullptr;
    QScrollBar *vScroll1_ = nullptr;
    std::array<QPlainTextEdit *, 5> asmBoxes_{}; // Text2, Text4..Text7 by arrangement position
    std::array<QPlainTextEdit *, 5> cBoxes_{};   // Text8..Text12
    QPlainTextEdit *text1_ = nullptr;
    SymbolPalette *picture1_ = nullptr;
    QWidget *picture2_ = nullptr;
    QIcon listIcon_;                        // picture 1 of the list's images
    std::vector<QWidget *> webLinks_;       // Label5(0..8)
    std::vector<QWidget *> paletteClosers_; // clicks here close the palette
};

} // namespace tavelin
