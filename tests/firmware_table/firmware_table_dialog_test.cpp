// "导出固件字模表…": its preview is what tavelin-cli table prints for the arguments the choices stand for,
// Save writes the whole list's table, and the glyph list's menu copies one row in the last layout used.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "../cli/cli_run.h"
#include "firmware_table_dialog.h"
#include "scripted_dialog_service.h"

namespace tavelin {
namespace {

class FirmwareTableDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::filesystem::path(TAVELIN_BIN_DIR) / "asc16"))
            GTEST_SKIP() << "the font files are missing: build the target tavelin_fonts";
        LastFirmwareTableChoice() = {};
    }

    template <class T> T *child(FirmwareTableDialog &dialog, const char *name) {
        T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The preview against the command's standard output for the same arguments.
    void ExpectPreviewIsTheCommandsOutput(FirmwareTableDialog &dialog) {
        std::vector<std::string> args{"table"};
        const auto rest = dialog.previewArguments();
        args.insert(args.end(), rest.begin(), rest.end());
        const testing::CliRun run = testing::RunCli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(dialog.previewText().toStdString(), run.out);
    }

    testing::ScriptedDialogService dialogs;
    testing::TempFolder work;
};

TEST_F(FirmwareTableDialogTest, PreviewEqualsTheCommandForEveryKindOfChoice) {
    FirmwareTableDialog dialog({TAVELIN_BIN_DIR, 1, {}}, {"温", "度", "V"}, "温", dialogs);
    ExpectPreviewIsTheCommandsOutput(dialog);
    EXPECT_NE(dialog.previewText().indexOf(QStringLiteral("rows, msb-first, positive")), -1);

    child<QComboBox>(dialog, "PresetCombo")->setCurrentIndex(1); // ssd1306
    EXPECT_EQ(dialog.choice().layout, (Layout{Scan::Pages, BitOrder::LsbFirst, Ink::Positive}));
    child<QLineEdit>(dialog, "NameEdit")->setText(QStringLiteral("oled_font"));
    ExpectPreviewIsTheCommandsOutput(dialog);
    EXPECT_NE(dialog.previewText().indexOf(QStringLiteral("oled_font_find")), -1);

    child<QComboBox>(dialog, "InkCombo")->setCurrentIndex(1); // by hand: no longer the preset
    EXPECT_EQ(child<QComboBox>(dialog, "PresetCombo")->currentIndex(), 0);
    child<QComboBox>(dialog, "IndexCombo")->setCurrentIndex(1);
    child<QComboBox>(dialog, "FormatCombo")->setCurrentIndex(1);
    ExpectPreviewIsTheCommandsOutput(dialog);
    EXPECT_NE(dialog.previewText().indexOf(QStringLiteral("DW 0CEC2h")), -1);

    FirmwareTableDialog twelve({TAVELIN_BIN_DIR, 0, {1, 3}}, {"温"}, "温", dialogs);
    ExpectPreviewIsTheCommandsOutput(twelve);
    child<QCheckBox>(twelve, "NativeCellCheck")->setChecked(true);
    ExpectPreviewIsTheCommandsOutput(twelve);
    EXPECT_NE(twelve.previewText().indexOf(QStringLiteral("12x12 cells, 24 bytes a glyph")), -1);
}

TEST_F(FirmwareTableDialogTest, SaveWritesTheWholeListAndCopyTheRowsText) {
    FirmwareTableDialog dialog({TAVELIN_BIN_DIR, 1, {}}, {"温", "度", "V"}, "度", dialogs);
    const auto path = work.path() / "ui_font.c";
    dialogs.saveFileAnswers.push_back(QString::fromStdString(path.string()));
    dialog.findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();
    const TableOutput whole = MakeFirmwareTable(dialog.choice(), {TAVELIN_BIN_DIR, 1, {}}, "温度V");
    EXPECT_EQ(testing::ReadWholeFile(path), whole.text);
    EXPECT_EQ(whole.table.glyphs.size(), 2u);
    EXPECT_EQ(whole.table.ascii.size(), 1u);
    EXPECT_TRUE(dialogs.textsOf(testing::AskedDialog::Kind::Error).isEmpty());

    dialog.findChild<QPushButton *>(QStringLiteral("CopyButton"))->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), dialog.previewText());
}

// The LVGL formats are in the list by themselves: the C font previews as the command prints it; the binary
// font, which the command writes only to a file, previews its size and saves the command's bytes.
TEST_F(FirmwareTableDialogTest, LvglFormatsPreviewAndSaveAsTheCommandMakesThem) {
    FirmwareTableDialog dialog({TAVELIN_BIN_DIR, 1, {}}, {"温", "度", "V"}, "温", dialogs);
    auto *format = child<QComboBox>(dialog, "FormatCombo");
    format->setCurrentIndex(format->findText(QStringLiteral("lvgl"), Qt::MatchStartsWith));
    ASSERT_EQ(dialog.choice().format, TableFormat::Lvgl);
    ExpectPreviewIsTheCommandsOutput(dialog);
    EXPECT_NE(dialog.previewText().indexOf(QStringLiteral("const lv_font_t tavelin_font = {")), -1);

    format->setCurrentIndex(format->findText(QStringLiteral("lvgl-bin"), Qt::MatchStartsWith));
    ASSERT_EQ(dialog.choice().format, TableFormat::LvglBin);
    const TableOutput one = MakeFirmwareTable(dialog.choice(), {TAVELIN_BIN_DIR, 1, {}}, "温");
    EXPECT_NE(dialog.previewText().indexOf(QString::number(one.text.size())), -1) << dialog.previewText().toStdString();

    const auto saved = work.path() / "ui_font.bin";
    dialogs.saveFileAnswers.push_back(QString::fromStdString(saved.string()));
    dialog.findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();
    std::vector<std::string> args{"table"};
    const auto rest = FirmwareTableArguments(dialog.choice(), {TAVELIN_BIN_DIR, 1, {}}, "温度V");
    args.insert(args.end(), rest.begin(), rest.end() - 2); // all but "--" and the characters
    const auto made = work.path() / "made.bin";
    args.insert(args.end(), {"-o", made.string(), "--", "温度V"});
    const testing::CliRun run = testing::RunCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testing::ReadWholeFile(saved), testing::ReadWholeFile(made));
}

} // namespace
} // namespace tavelin
