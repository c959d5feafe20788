// "导出固件字模表…": its preview is what tavelin-cli table prints for the arguments the choices stand for,
// Save writes the whole list's table, and the glyph list's menu copies one row in the last layout used.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <gtest/gtest.h>

#include "../cli/cli_run.h"
#include "check/array_text.h"
#include "dialog_settings.h"
#include "firmware_table_dialog.h"
#include "font/glyph_source.h"
#include "formats/glyph_array.h"
#include "formats/table_formats.h"
#include "scripted_dialog_service.h"

namespace tavelin {
namespace {

// Gives each test a dialog service with scripted answers and a temporary folder, and starts it
// from default choices, so that no test sees what an earlier one chose. Expected tables come from
// running the command, from MakeFirmwareTable or from the engine, not from stored copies.
class FirmwareTableDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a build without the font files
        // reports skipped tests rather than failed lookups.
        if (!std::filesystem::exists(std::filesystem::path(TAVELIN_BIN_DIR) / "asc16"))
            GTEST_SKIP() << "the font files are missing: build the target tavelin_fonts";
        // Both copies must go: the choice held in memory, which a new dialog starts from, and the
        // stored one, which would bring the choice back in a later run.
        LastFirmwareTableChoice() = {};
        DialogSettingsFile().clear();
    }

    FirmwareTableFont fontOf(int index) const { return {TAVELIN_BIN_DIR, index, {}}; }

    // The engine's glyph of a character in a font, laid out.
    std::vector<std::uint8_t> engineBytes(int fontIndex, char32_t ch, Layout layout) const {
        GlyphSourceOptions options;
        options.fontIndex = fontIndex;
        options.fontDir = TAVELIN_BIN_DIR;
        Glyph glyph;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result can't do.
        EXPECT_EQ(GlyphSource(options).Find(ch, glyph), LookupResult::GlyphFound);
        return EncodeGlyph(glyph, layout);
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
        // A fatal failure here leaves only this helper; the test that called it goes on with its
        // next line.
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(dialog.previewText().toStdString(), run.out);
    }

    // Answers are queued here before the action that will ask for them, and the questions asked
    // are read back afterwards.
    testing::ScriptedDialogService dialogs;
    testing::TempFolder work;
};

TEST_F(FirmwareTableDialogTest, PreviewEqualsTheCommandForEveryKindOfChoice) {
    // One dialog goes through the choices below, so each step adds to the last: the final
    // comparison has the hand-set ink, the GB2312 index and the assembler format together, still
    // under the name oled_font.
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
    // The previewed 温 is keyed by its GB2312 bytes CE C2. The leading zero keeps an assembler from
    // taking a hex number that starts with a letter for a name.
    EXPECT_NE(dialog.previewText().indexOf(QStringLiteral("DW 0CEC2h")), -1);

    FirmwareTableDialog twelve({TAVELIN_BIN_DIR, 0, {1, 3}}, {"温"}, "温", dialogs);
    ExpectPreviewIsTheCommandsOutput(twelve);
    child<QCheckBox>(twelve, "NativeCellCheck")->setChecked(true);
    ExpectPreviewIsTheCommandsOutput(twelve);
    // Twelve pixels need two bytes, whether they are a row or a column cut into 8-pixel pages, so
    // a glyph takes 12 x 2 = 24 bytes.
    EXPECT_NE(twelve.previewText().indexOf(QStringLiteral("12x12 cells, 24 bytes a glyph")), -1);
}

TEST_F(FirmwareTableDialogTest, SaveWritesTheWholeListAndCopyTheRowsText) {
    // The third argument is the character the preview shows, here not the first of the list;
    // saving takes all three characters.
    FirmwareTableDialog dialog({TAVELIN_BIN_DIR, 1, {}}, {"温", "度", "V"}, "度", dialogs);
    const auto path = work.path() / "ui_font.c";
    dialogs.saveFileAnswers.push_back(QString::fromStdString(path.string()));
    dialog.findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();
    const TableOutput whole = MakeFirmwareTable(dialog.choice(), {TAVELIN_BIN_DIR, 1, {}}, "温度V");
    EXPECT_EQ(testing::ReadWholeFile(path), whole.text);
    // 温 and 度 are counted as glyphs, while V goes to the separate ASCII part of the table.
    EXPECT_EQ(whole.table.glyphs.size(), 2u);
    EXPECT_EQ(whole.table.ascii.size(), 1u);
    EXPECT_TRUE(dialogs.textsOf(testing::AskedDialog::Kind::Error).isEmpty());

    EXPECT_TRUE(dialog.statusText().contains(QString::fromStdString(path.string())));
    EXPECT_TRUE(dialog.statusText().contains(QStringLiteral("%1 字节").arg(whole.text.size())));

    // Copy takes the previewed character's text even right after a save of the whole list.
    dialog.findChild<QPushButton *>(QStringLiteral("CopyButton"))->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), dialog.previewText());
}

TEST_F(FirmwareTableDialogTest, SaveAsksBeforeReplacingAndAddsTheFormatsSuffix) {
    FirmwareTableDialog dialog(fontOf(1), {"温"}, "温", dialogs);
    const auto existing = work.path() / "notes.c";
    std::ofstream(existing) << "keep me";
    struct Case {
        const char *answer; // the name given to the file dialog
        int format;         // position in the format list
        bool replace;       // the answer to the replace question, when asked
        // Null where the replace question is refused and no table may be written.
        const char *written;
        bool asked;
    };
    // The cases share one folder and run in order: notes.c exists from the start, so both refusals
    // and the last case are asked about it. The two saves as font get different suffixes, so
    // neither finds a file in its way.
    const Case cases[] = {
        {"notes.c", 0, false, nullptr, true},  {"notes", 0, false, nullptr, true}, // the suffix makes it the same file
        {"font", 1, true, "font.asm", false},  {"font", 2, true, "font.bin", false},
        {"notes.c", 0, true, "notes.c", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        dialogs.asked.clear();
        child<QComboBox>(dialog, "FormatCombo")->setCurrentIndex(c.format);
        dialogs.saveFileAnswers.push_back(QString::fromStdString((work.path() / c.answer).string()));
        // Queued for every case, though the font cases never ask. The clear at the end of the loop
        // drops such an unused answer, which the next case would otherwise receive in place of its
        // own.
        dialogs.confirmAnswers.push_back(c.replace);
        dialog.save();
        EXPECT_EQ(dialogs.textsOf(testing::AskedDialog::Kind::Confirm).size(), c.asked ? 1 : 0);
        // value(0) gives an empty string if no file dialog was opened, so the suffix check fails
        // instead of reading past the end of the list.
        const auto filter = dialogs.textsOf(testing::AskedDialog::Kind::SaveFile).value(0);
        EXPECT_TRUE(filter.contains(QString::fromUtf8(FormatSpec(dialog.choice().format).suffix)))
            << filter.toStdString();
        if (c.written) {
            EXPECT_EQ(testing::ReadWholeFile(work.path() / c.written),
                      MakeFirmwareTable(dialog.choice(), fontOf(1), "温").text);
        }
        dialogs.confirmAnswers.clear();
    }
    // No case names this file: a save as font adds it beside the table it was asked for.
    EXPECT_TRUE(std::filesystem::exists(work.path() / "font_index.c"));
    // The next save opens where the last one went.
    dialogs.asked.clear();
    dialog.save();
    EXPECT_EQ(dialogs.asked.front().folder, QString::fromStdString(work.path().string()));
}

TEST_F(FirmwareTableDialogTest, RowsOfSeveralFontsEachGetTheirOwnTable) {
    // The 1 is the position of the previewed row, 度, whose font is 3. That is why the arguments
    // below start with font 3 although the first row uses font 1.
    FirmwareTableDialog dialog({{"温", fontOf(1)}, {"度", fontOf(3)}, {"计", fontOf(1)}}, 1, dialogs);
    const auto arguments = dialog.previewArguments();
    EXPECT_EQ(std::vector<std::string>(arguments.begin(), arguments.begin() + 2),
              (std::vector<std::string>{"--font", "3"}));
    ExpectPreviewIsTheCommandsOutput(dialog);
    // Three rows but two fonts: 温 and 计 share font 1. The note counts fonts, the button counts
    // characters.
    EXPECT_TRUE(child<QLabel>(dialog, "FontNote")->text().contains(QStringLiteral("2 个字库")));
    EXPECT_EQ(child<QPushButton>(dialog, "SaveButton")->text(), QStringLiteral("保存全部 3 个字…"));

    dialogs.saveFileAnswers.push_back(QString::fromStdString((work.path() / "ui").string()));
    dialog.save();
    // One save of ui splits by font: ui_f1.c gets 温 and 计 in list order, although 度 stands between
    // them, and ui_f3.c gets 度.
    for (const auto &[file, font, characters] : {std::tuple{"ui_f1.c", 1, "温计"}, std::tuple{"ui_f3.c", 3, "度"}}) {
        FirmwareTableChoice own = dialog.choice();
        // The table's name takes the same _f1 or _f3 ending as its file, so the names inside the
        // two files differ too.
        own.name += std::string("_f") + std::to_string(font);
        EXPECT_EQ(testing::ReadWholeFile(work.path() / file), MakeFirmwareTable(own, fontOf(font), characters).text)
            << file;
    }
    EXPECT_FALSE(std::filesystem::exists(work.path() / "ui.c"));
}

TEST_F(FirmwareTableDialogTest, AnInvalidNameIsRefusedWithTheRule) {
    FirmwareTableDialog dialog(fontOf(1), {"温"}, "温", dialogs);
    // One name for each way to break the rule: a digit first, a space, characters outside ASCII,
    // and nothing at all.
    for (const char *name : {"9lives", "my font", "温度", ""}) {
        SCOPED_TRACE(name);
        dialogs.asked.clear();
        child<QLineEdit>(dialog, "NameEdit")->setText(QString::fromUtf8(name));
        EXPECT_EQ(dialog.statusText(), kTableNameRule);
        EXPECT_TRUE(dialog.previewText().isEmpty());
        dialog.save();
        // The refusal comes before the file dialog: the rule is shown as an error and no path is
        // asked for.
        EXPECT_EQ(dialogs.textsOf(testing::AskedDialog::Kind::Error), QStringList{kTableNameRule});
        EXPECT_TRUE(dialogs.textsOf(testing::AskedDialog::Kind::SaveFile).isEmpty());
    }
    // A leading underscore and a later digit are both allowed. The valid name must also clear the
    // message and bring the preview back without reopening the dialog.
    child<QLineEdit>(dialog, "NameEdit")->setText(QStringLiteral("_ok9"));
    EXPECT_TRUE(dialog.statusText().isEmpty());
    EXPECT_TRUE(dialog.previewText().contains(QStringLiteral("_ok9_find")));
}

TEST_F(FirmwareTableDialogTest, EnterInTheNameBoxDoesNotSave) {
    FirmwareTableDialog dialog(fontOf(1), {"温"}, "温", dialogs);
    // Without this the final isVisible check would fail whatever the keys did.
    dialog.show();
    auto *name = child<QLineEdit>(dialog, "NameEdit");
    name->setFocus();
    // In a QDialog, Enter in a line edit normally clicks the default or first auto-default button,
    // which could save or close. Key_Return is the main key and Key_Enter the one on the keypad.
    QTest::keyClick(name, Qt::Key_Return);
    QTest::keyClick(name, Qt::Key_Enter);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FirmwareTableDialogTest, ChoicesAreRememberedWithTheirPresetName) {
    {
        FirmwareTableDialog dialog(fontOf(1), {"温"}, "温", dialogs);
        // Since two presets share a layout, the layout alone can't tell which was picked. The
        // preset's name has to be stored, or the next dialog could show ssd1306.
        child<QComboBox>(dialog, "PresetCombo")->setCurrentIndex(2); // sh1106: the same layout as ssd1306
        child<QLineEdit>(dialog, "NameEdit")->setText(QStringLiteral("oled"));
        child<QComboBox>(dialog, "IndexCombo")->setCurrentIndex(1);
        child<QComboBox>(dialog, "FormatCombo")->setCurrentIndex(1);
        // Checked while the dialog is still open and nothing has been saved: changing a choice is
        // enough to store it.
        EXPECT_EQ(StoredFirmwareTableChoice(), dialog.choice());
        EXPECT_EQ(dialog.choice().preset, "sh1106");
    }
    LastFirmwareTableChoice() = StoredFirmwareTableChoice(); // as the next run starts
    FirmwareTableDialog again(fontOf(1), {"温"}, "温", dialogs);
    EXPECT_EQ(child<QComboBox>(again, "PresetCombo")->currentIndex(), 2);
    EXPECT_EQ(child<QLineEdit>(again, "NameEdit")->text(), QStringLiteral("oled"));
    EXPECT_EQ(again.choice().format, TableFormat::Asm);
    EXPECT_EQ(again.choice().index, TableIndex::Gb2312);
}

// Adds a glyph list to the dialog fixture, so the choices are reset here too. Being a member of
// the derived class, the list is destroyed before the base's dialogs, which the menu was given.
class GlyphListMenuTest : public FirmwareTableDialogTest {
protected:
    QAction *action(const char *name) {
        for (QAction *a : list.actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        ADD_FAILURE() << name;
        return nullptr;
    }
    QTreeWidgetItem *addRow(const char *character, int fontIndex) {
        auto *item = new QTreeWidgetItem(QStringList{QString::fromUtf8(character)});
        // Each row carries its own font, which may differ from the one the menu's callback
        // returns. The list takes ownership of the item in the next step.
        SetRowFont(item, fontIndex, {});
        list.addTopLevelItem(item);
        return item;
    }
    QTreeWidget list;
};

TEST_F(GlyphListMenuTest, CopiedArraysOfTwoRowsCompileTogetherAndReadBack) {
    InstallFirmwareTableMenu(
        &list, [this] { return fontOf(1); }, dialogs);
    const Layout pages{Scan::Pages, BitOrder::LsbFirst, Ink::Positive};
    // Nothing opens the dialog in this test, so the layout is put straight into the remembered
    // choice that the menu reads.
    LastFirmwareTableChoice().layout = pages;
    addRow("温", 1)->setSelected(true);
    // Left unselected: the copy must hold two glyphs, not three.
    addRow("中", 1);
    addRow("度", 3)->setSelected(true);
    action("CopyAsCAction")->trigger();
    const std::string copied = QGuiApplication::clipboard()->text().toStdString();

    const auto source = work.path() / "copied.c";
    // Using both arrays in main proves that their names are the ones GlyphArrayName gives and that
    // the two definitions don't clash in one source file.
    std::ofstream(source) << copied << "\nint main(void) { return " << GlyphArrayName(U'温') << "[0] + "
                          << GlyphArrayName(U'度') << "[0]; }\n";
    // With -Werror any warning fails the compilation, so the copied text must be clean C99 as
    // pasted.
    const testing::CliRun compiled =
        testing::RunProgram(TAVELIN_C_COMPILER, {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror",
                                                 source.string(), "-o", (work.path() / "copied").string()});
    EXPECT_EQ(compiled.status, 0) << compiled.err << copied;

    const ArrayText read = ReadArrayText(copied);
    ASSERT_FALSE(read.error) << read.error->text();
    ASSERT_EQ(read.glyphs.size(), 2u);
    EXPECT_EQ(read.glyphs[0].bytes, engineBytes(1, U'温', pages));
    // 度 must come from its row's font 3, although the callback passed to the menu returns font 1.
    EXPECT_EQ(read.glyphs[1].bytes, engineBytes(3, U'度', pages));
    EXPECT_NE(copied.find("■"), std::string::npos);
}

TEST_F(GlyphListMenuTest, EntriesAreDisabledWhileTheListIsEmpty) {
    InstallFirmwareTableMenu(
        &list, [this] { return fontOf(1); }, dialogs);
    // Added after the menu is installed, so enabling only the entries known at that moment would
    // miss it.
    auto *later = new QAction(QStringLiteral("校验字模"), &list); // an entry another part adds
    list.addAction(later);
    for (QAction *a : list.actions())
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    addRow("温", 1);
    for (QAction *a : list.actions())
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    // Emptying the list has to disable the entries again, not only the empty start.
    list.clear();
    EXPECT_FALSE(later->isEnabled());
}

// The LVGL formats are in the list by themselves: the C font previews as the command prints it; the binary
// font, which the command writes only to a file, previews its size and saves the command's bytes.
TEST_F(FirmwareTableDialogTest, LvglFormatsPreviewAndSaveAsTheCommandMakesThem) {
    FirmwareTableDialog dialog({TAVELIN_BIN_DIR, 1, {}}, {"温", "度", "V"}, "温", dialogs);
    auto *format = child<QComboBox>(dialog, "FormatCombo");
    // lvgl is also the beginning of lvgl-bin, and findText returns the first match. The assertion
    // below catches a change of order in the list that would pick the binary font.
    format->setCurrentIndex(format->findText(QStringLiteral("lvgl"), Qt::MatchStartsWith));
    ASSERT_EQ(dialog.choice().format, TableFormat::Lvgl);
    ExpectPreviewIsTheCommandsOutput(dialog);
    EXPECT_NE(dialog.previewText().indexOf(QStringLiteral("const lv_font_t tavelin_font = {")), -1);

    format->setCurrentIndex(format->findText(QStringLiteral("lvgl-bin"), Qt::MatchStartsWith));
    ASSERT_EQ(dialog.choice().format, TableFormat::LvglBin);
    // Only 温 is counted, because the preview describes the previewed character's font; the save
    // below covers all three.
    const TableOutput one = MakeFirmwareTable(dialog.choice(), {TAVELIN_BIN_DIR, 1, {}}, "温");
    EXPECT_NE(dialog.previewText().indexOf(QString::number(one.text.size())), -1) << dialog.previewText().toStdString();

    const auto saved = work.path() / "ui_font.bin";
    dialogs.saveFileAnswers.push_back(QString::fromStdString(saved.string()));
    dialog.findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();
    std::vector<std::string> args{"table"};
    const auto rest = FirmwareTableArguments(dialog.choice(), {TAVELIN_BIN_DIR, 1, {}}, "温度V");
    args.insert(args.end(), rest.begin(), rest.end() - 2); // all but "--" and the characters
    const auto made = work.path() / "made.bin";
    // The -o option has to stand before the -- marker, since what follows the marker is read as
    // characters. That is why the last two arguments are removed and added again.
    args.insert(args.end(), {"-o", made.string(), "--", "温度V"});
    const testing::CliRun run = testing::RunCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testing::ReadWholeFile(saved), testing::ReadWholeFile(made));
}

TEST_F(FirmwareTableDialogTest, OffersTheU8g2AndBdfFontsWithTheCommandsText) {
    FirmwareTableDialog dialog({TAVELIN_BIN_DIR, 1, {}}, {"温", "度", "V"}, "温", dialogs);
    auto *format = child<QComboBox>(dialog, "FormatCombo");
    const std::pair<QString, QString> formats[] = {{QStringLiteral("u8g2"), QStringLiteral("U8G2_FONT_SECTION")},
                                                   {QStringLiteral("bdf"), QStringLiteral("STARTFONT 2.1")}};
    for (const auto &[word, mark] : formats) {
        SCOPED_TRACE(word.toStdString());
        const int item = format->findText(word, Qt::MatchStartsWith);
        // findText returns -1 for a missing format, and selecting -1 would leave the box with no
        // choice, so the test stops here.
        ASSERT_GE(item, 0);
        format->setCurrentIndex(item);
        ExpectPreviewIsTheCommandsOutput(dialog);
        EXPECT_NE(dialog.previewText().indexOf(mark), -1);
    }
}

} // namespace
} // namespace tavelin
