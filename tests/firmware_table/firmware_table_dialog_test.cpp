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

TEST_F(FirmwareTableDialogTest, OffersTheU8g2AndBdfFontsWithTheCommandsText) {
    FirmwareTableDialog dialog({TAVELIN_BIN_DIR, 1, {}}, {"温", "度", "V"}, "温", dialogs);
    auto *format = child<QComboBox>(dialog, "FormatCombo");
    const std::pair<QString, QString> formats[] = {{QStringLiteral("u8g2"), QStringLiteral("U8G2_FONT_SECTION")},
                                                   {QStringLiteral("bdf"), QStringLiteral("STARTFONT 2.1")}};
    for (const auto &[word, mark] : formats) {
        SCOPED_TRACE(word.toStdString());
        const int item = format->findText(word, Qt::MatchStartsWith);
        ASSERT_GE(item, 0);
        format->setCurrentIndex(item);
        ExpectPreviewIsTheCommandsOutput(dialog);
        EXPECT_NE(dialog.previewText().indexOf(mark), -1);
    }
}

} // namespace
} // namespace tavelin
