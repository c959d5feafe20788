#include "firmware_table_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "formats/table_formats.h"
#include "io/atomic_file.h"
#include "window_fonts.h"

namespace tavelin {

namespace {

const QString kTitle = QStringLiteral("导出固件字模表");
const QString kCopyAsC = QStringLiteral("复制为C数组");
const QString kExportTable = QStringLiteral("导出固件字模表…");
const QString kCustom = QStringLiteral("自定义");
const QString kSaveFilter = QStringLiteral("C 文件(*.c);;汇编文件(*.asm *.s);;二进制文件(*.bin);;所有文件(*.*)");
// The export's own messages.
const QString kConfirmOverwrite = QStringLiteral("该文件已经存在是否覆盖？");
const QString kWriteFailed = QStringLiteral("导出文件无法写入！！！\n%1");
const QString kBinaryPreview = QStringLiteral("(%1: %2 字节的二进制字体，由“保存”写入文件)");

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void Fill(QComboBox *combo, std::initializer_list<std::pair<std::string_view, std::string_view>> items) {
    for (const auto &[word, chinese] : items)
        combo->addItem(Q(word) + (chinese.empty() ? QString() : QStringLiteral(" ") + Q(chinese)));
}

} // namespace

std::vector<std::string> FirmwareTableArguments(const FirmwareTableChoice &choice, const FirmwareTableFont &font,
                                                const std::string &characters) {
    std::vector<std::string> args{"--font", std::to_string(font.fontIndex)};
    if (font.fontIndex == kTwelvePixelFontIndex) {
        if (choice.nativeCell) {
            args.insert(args.end(), {"--cell", "native"});
        } else {
            args.insert(args.end(), {"--cell", "16", "--scheme",
                                     std::to_string(font.scheme.x) + "," + std::to_string(font.scheme.y)});
        }
    }
    args.insert(args.end(), {"--scan", std::string(ScanWord(choice.layout.scan)), "--bit-order",
                             std::string(BitOrderWord(choice.layout.bitOrder)), "--ink",
                             std::string(InkWord(choice.layout.ink)), "--name", choice.name, "--index",
                             std::string(IndexWord(choice.index)), "--format", std::string(FormatWord(choice.format)),
                             "--", characters});
    return args;
}

TableOutput MakeFirmwareTable(const FirmwareTableChoice &choice, const FirmwareTableFont &font,
                              const std::string &characters) {
    TableSettings settings;
    settings.font = {font.fontIndex, font.fontDir,
                     choice.nativeCell && font.fontIndex == kTwelvePixelFontIndex ? TwelveCell::Native
                                                                                  : TwelveCell::Sixteen,
                     font.scheme};
    settings.layout = choice.layout;
    settings.name = choice.name;
    settings.index = choice.index;
    settings.format = choice.format;
    settings.commandLine = TableCommandLine(FirmwareTableArguments(choice, font, characters));
    CharacterSet set;
    set.AddText(characters);
    return MakeGlyphTable(set, settings);
}

FirmwareTableChoice &LastFirmwareTableChoice() {
    static FirmwareTableChoice choice;
    return choice;
}

FirmwareTableDialog::FirmwareTableDialog(FirmwareTableFont font, std::vector<std::string> characters,
                                         std::string current, DialogService &dialogs, QWidget *parent)
    : QDialog(parent), font_(std::move(font)), characters_(std::move(characters)), current_(std::move(current)),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("FirmwareTableDialog"));
    setWindowTitle(kTitle);
    setFont(InterfaceFont());
    const auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    preset_ = named(new QComboBox(this), "PresetCombo");
    preset_->addItem(kCustom);
    for (const LayoutPreset &preset : LayoutPresets())
        preset_->addItem(Q(preset.name) + QStringLiteral("  ") + Q(preset.meaning));
    scan_ = named(new QComboBox(this), "ScanCombo");
    for (const Scan scan : {Scan::Rows, Scan::Columns, Scan::Pages, Scan::RowColumns})
        Fill(scan_, {{ScanWord(scan), ScanChinese(scan)}});
    bitOrder_ = named(new QComboBox(this), "BitOrderCombo");
    for (const BitOrder order : {BitOrder::MsbFirst, BitOrder::LsbFirst})
        Fill(bitOrder_, {{BitOrderWord(order), BitOrderChinese(order)}});
    ink_ = named(new QComboBox(this), "InkCombo");
    for (const Ink ink : {Ink::Positive, Ink::Inverted})
        Fill(ink_, {{InkWord(ink), InkChinese(ink)}});
    nativeCell_ = named(new QCheckBox(QStringLiteral("12×12 字模用 12×12 点阵（每字 24 字节）"), this), "NativeCellCheck");
    nativeCell_->setEnabled(font_.fontIndex == kTwelvePixelFontIndex);
    name_ = named(new QLineEdit(this), "NameEdit");
    index_ = named(new QComboBox(this), "IndexCombo");
    Fill(index_, {{"unicode", ""}, {"gb2312", ""}});
    format_ = named(new QComboBox(this), "FormatCombo");
    for (const TableFormatSpec &spec : TableFormats())
        Fill(format_, {{spec.word, spec.chineseName}});
    preview_ = named(new QPlainTextEdit(this), "PreviewText");
    preview_->setReadOnly(true);
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    preview_->setMinimumSize(560, 320);
    preview_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // the glyph pictures line up
    auto *save = named(new QPushButton(QStringLiteral("保存…"), this), "SaveButton");
    auto *copyButton = named(new QPushButton(QStringLiteral("复制"), this), "CopyButton");
    auto *close = named(new QPushButton(QStringLiteral("关闭"), this), "CloseButton");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("控制器"), preset_);
    form->addRow(QStringLiteral("取模方式"), scan_);
    form->addRow(QStringLiteral("位序"), bitOrder_);
    form->addRow(QStringLiteral("码型"), ink_);
    form->addRow(QString(), nativeCell_);
    form->addRow(QStringLiteral("名称"), name_);
    form->addRow(QStringLiteral("索引"), index_);
    form->addRow(QStringLiteral("格式"), format_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(copyButton);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(preview_, 1);
    layout->addLayout(buttons);

    const FirmwareTableChoice &last = LastFirmwareTableChoice();
    scan_->setCurrentIndex(int(last.layout.scan));
    bitOrder_->setCurrentIndex(int(last.layout.bitOrder));
    ink_->setCurrentIndex(int(last.layout.ink));
    nativeCell_->setChecked(last.nativeCell);
    name_->setText(Q(last.name));
    index_->setCurrentIndex(int(last.index));
    format_->setCurrentIndex(
        int(std::ranges::find(TableFormats(), last.format, &TableFormatSpec::format) - TableFormats().begin()));

    connect(preset_, &QComboBox::currentIndexChanged, this, &FirmwareTableDialog::applyPreset);
    for (QComboBox *combo : {scan_, bitOrder_, ink_}) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            // A part chosen by hand that differs from the preset makes the layout a custom one.
            const int position = preset_->currentIndex();
            if (position > 0 && LayoutPresets()[std::size_t(position - 1)].layout != choice().layout) {
                const QSignalBlocker blocker(preset_);
                preset_->setCurrentIndex(0);
            }
            updatePreview();
        });
    }
    for (QComboBox *combo : {index_, format_})
        connect(combo, &QComboBox::currentIndexChanged, this, &FirmwareTableDialog::updatePreview);
    connect(nativeCell_, &QCheckBox::toggled, this, &FirmwareTableDialog::updatePreview);
    connect(name_, &QLineEdit::textChanged, this, &FirmwareTableDialog::updatePreview);
    connect(save, &QPushButton::clicked, this, &FirmwareTableDialog::save);
    connect(copyButton, &QPushButton::clicked, this, &FirmwareTableDialog::copy);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    updatePreview();
}

FirmwareTableChoice FirmwareTableDialog::choice() const {
    FirmwareTableChoice choice;
    choice.layout = {Scan(scan_->currentIndex()), BitOrder(bitOrder_->currentIndex()), Ink(ink_->currentIndex())};
    choice.nativeCell = nativeCell_->isEnabled() && nativeCell_->isChecked();
    const std::string name = name_->text().toStdString();
    choice.name = IsTableName(name) ? name : "tavelin_font";
    choice.index = TableIndex(index_->currentIndex());
    choice.format = TableFormats()[std::size_t(std::max(0, format_->currentIndex()))].format;
    return choice;
}

void FirmwareTableDialog::applyPreset(int position) {
    if (position <= 0)
        return;
    const Layout layout = LayoutPresets()[std::size_t(position - 1)].layout;
    for (const auto &[combo, value] : {std::pair{scan_, int(layout.scan)}, std::pair{bitOrder_, int(layout.bitOrder)},
                                       std::pair{ink_, int(layout.ink)}}) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(value);
    }
    updatePreview();
}

std::vector<std::string> FirmwareTableDialog::previewArguments() const {
    return FirmwareTableArguments(choice(), font_, current_);
}

QString FirmwareTableDialog::previewText() const {
    return preview_->toPlainText();
}

std::string FirmwareTableDialog::allCharacters() const {
    std::string text;
    for (const std::string &ch : characters_)
        text += ch;
    return text;
}

void FirmwareTableDialog::updatePreview() {
    LastFirmwareTableChoice() = choice();
    if (current_.empty()) {
        preview_->clear();
        return;
    }
    const TableOutput output = MakeFirmwareTable(choice(), font_, current_);
    QString text;
    for (const TableProblem &problem : output.problems)
        text += Q(ProblemMessage(problem)) + QLatin1Char('\n');
    // A binary table shows its index; its records are not text, nor is a binary font, which shows its size.
    const TableFormatSpec &spec = FormatSpec(choice().format);
    if (!output.failure.empty())
        text += Q(output.failure);
    else if (!spec.binary)
        text += Q(output.text);
    else if (!spec.companion.empty())
        text += Q(output.header);
    else
        text += kBinaryPreview.arg(Q(std::string(spec.word))).arg(qsizetype(output.text.size()));
    preview_->setPlainText(text);
}

void FirmwareTableDialog::copy() {
    QGuiApplication::clipboard()->setText(previewText());
}

void FirmwareTableDialog::save() {
    if (characters_.empty())
        return;
    const std::optional<QString> name = dialogs_.saveFileName(this, QDir::currentPath(), kSaveFilter);
    if (!name)
        return;
    if (QFileInfo::exists(*name) && !dialogs_.confirm(this, kConfirmOverwrite))
        return;
    const TableOutput output = MakeFirmwareTable(choice(), font_, allCharacters());
    if (!output.problems.empty()) {
        dialogs_.showError(this, kWriteFailed.arg(Q(ProblemMessage(output.problems.front()))));
        return;
    }
    if (!output.failure.empty()) {
        dialogs_.showError(this, kWriteFailed.arg(Q(output.failure)));
        return;
    }
    const std::filesystem::path path = name->toStdString();
    WriteOutcome outcome = WriteFileAtomically(path, output.text);
    if (outcome.ok && choice().format == TableFormat::Bin) {
        auto index = path;
        outcome = WriteFileAtomically(index.replace_extension().concat("_index.c"), output.header);
    }
    if (!outcome.ok)
        dialogs_.showError(this, kWriteFailed.arg(Q(outcome.reason)));
}

void InstallFirmwareTableMenu(QTreeWidget *list, std::function<FirmwareTableFont()> font, DialogService &dialogs) {
    // The list's menu is its actions, so that other entries can join it.
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto current = [list] {
        const QTreeWidgetItem *item = list->currentItem();
        return item ? item->text(0).toStdString() : std::string();
    };
    auto *copyAsC = new QAction(kCopyAsC, list);
    copyAsC->setObjectName(QStringLiteral("CopyAsCAction"));
    list->addAction(copyAsC);
    QObject::connect(copyAsC, &QAction::triggered, list, [font, current] {
        if (current().empty())
            return;
        FirmwareTableChoice choice = LastFirmwareTableChoice();
        choice.format = TableFormat::C;
        QGuiApplication::clipboard()->setText(Q(MakeFirmwareTable(choice, font(), current()).text));
    });
    auto *exportTable = new QAction(kExportTable, list);
    exportTable->setObjectName(QStringLiteral("ExportFirmwareTableAction"));
    list->addAction(exportTable);
    QObject::connect(exportTable, &QAction::triggered, list, [list, font, current, &dialogs] {
        std::vector<std::string> characters;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            characters.push_back(list->topLevelItem(row)->text(0).toStdString());
        if (characters.empty())
            return;
        FirmwareTableDialog dialog(font(), characters, current(), dialogs, list->window());
        dialog.exec();
    });
}

} // namespace tavelin
