/*
 * Turns the characters of a list into font tables for firmware, saved as files or copied as C
 * arrays. The dialog's widgets are read by choice(), and MakeFirmwareTable() makes the table from
 * that choice, one font and some characters, for the preview, the save and the clipboard alike.
 * The last choice with a valid name is a single object shared by the whole process and backed by
 * the settings file, so the list's menu copies with what was last set in the dialog. Saving groups
 * the rows by font and makes one table per group.
 */
#include "firmware_table_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "dialog_settings.h"
#include "formats/glyph_array.h"
#include "formats/table_formats.h"
#include "save_file.h"
#include "screen_fit.h"
#include "window_fonts.h"

namespace tavelin {

namespace {

const QString kTitle = QStringLiteral("导出固件字模表");
const QString kCopyAsC = QStringLiteral("复制为C数组");
const QString kExportTable = QStringLiteral("导出固件字模表…");
const QString kCustom = QStringLiteral("自定义");
const QString kWriteFailed = QStringLiteral("导出文件无法写入！！！\n%1");
const QString kConfirmReplaceFiles = QStringLiteral("以下文件已经存在，是否覆盖？\n%1");

constexpr int kRowFontRole = Qt::UserRole + 1;   // the font's position in the catalogue
constexpr int kRowSchemeRole = Qt::UserRole + 2; // where a 12x12 glyph sits in its 16x16 cell
const QString kBinaryPreview = QStringLiteral("(%1: %2 字节的二进制字体，由“保存”写入文件)");

// The length is passed along because a string_view need not end in a zero byte.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString LayoutText(Layout layout) {
    return Q(ScanChinese(layout.scan)) + QStringLiteral("、") + Q(BitOrderChinese(layout.bitOrder)) +
           QStringLiteral("、") + Q(InkChinese(layout.ink));
}

QString FormatText(const TableFormatSpec &spec) {
    return Q(spec.word) + QStringLiteral("  ") + (spec.chineseName.empty() ? Q(spec.meaning) : Q(spec.chineseName));
}

QString FontName(int fontIndex) {
    // fontIndex has to be a position within the catalogue, as it is used directly as the
    // subscript.
    return Q(kFontCatalogue[std::size_t(fontIndex)].comboText);
}

// The fonts of rows in the order they first appear, each with its characters.
std::vector<std::pair<FirmwareTableFont, std::string>> ByFont(const std::vector<FirmwareTableRow> &rows) {
    std::vector<std::pair<FirmwareTableFont, std::string>> groups;
    for (const FirmwareTableRow &row : rows) {
        // A linear search keeps the groups in order of first appearance, and rows join a group
        // when their whole font value compares equal. Rows A, B, C with fonts 0, 2, 0 give font 0
        // with "AC", then font 2 with "B".
        auto group = std::ranges::find(groups, row.font, &std::pair<FirmwareTableFont, std::string>::first);
        if (group == groups.end())
            group = groups.insert(groups.end(), {row.font, {}});
        group->second += row.character;
    }
    return groups;
}

namespace keys {
const QString kScan = QStringLiteral("firmware_table/scan");
const QString kBitOrder = QStringLiteral("firmware_table/bit_order");
const QString kInk = QStringLiteral("firmware_table/ink");
const QString kPreset = QStringLiteral("firmware_table/preset");
const QString kNativeCell = QStringLiteral("firmware_table/native_cell");
const QString kName = QStringLiteral("firmware_table/name");
const QString kIndex = QStringLiteral("firmware_table/index");
const QString kFormat = QStringLiteral("firmware_table/format");
} // namespace keys

// Keeps every entry of the list's menu disabled while the list is empty, entries added later too.
class MenuEnabler final : public QObject {
public:
    // The list is the QObject parent and so deletes this object; nobody else has to keep the
    // pointer.
    explicit MenuEnabler(QTreeWidget *list) : QObject(list), list_(list), model_(list->model()) {
        list->installEventFilter(this);
        // These two signals have the same signature and fit in one loop; modelReset has another
        // and is connected by itself. It is needed because QTreeWidget::clear() resets the model
        // instead of removing rows.
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(list->model(), signal, this, &MenuEnabler::update);
        connect(list->model(), &QAbstractItemModel::modelReset, this, &MenuEnabler::update);
        update();
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Qt sends ActionAdded once the action is already in actions(), so update() reaches the
        // new entry as well.
        if (watched == list_ && event->type() == QEvent::ActionAdded)
            update();
        // False lets the event go on to the list, which still has to handle it.
        return false;
    }

private:
    // Called while the list is destroyed too (its model removes the rows then), when it is a QTreeWidget no
    // longer: through the model and the plain widget only.
    void update() {
        const bool rows = model_->rowCount() > 0;
        for (QAction *action : list_->actions())
            action->setEnabled(rows);
    }
    QWidget *list_;
    QAbstractItemModel *model_;
};

} // namespace

std::vector<std::string> FirmwareTableArguments(const FirmwareTableChoice &choice, const FirmwareTableFont &font,
                                                const std::string &characters) {
    std::vector<std::string> args{"--font", std::to_string(font.fontIndex)};
    // Cell and scheme are given for the 12-pixel font alone. The scheme belongs to the 16x16 cell,
    // so the native cell leaves it out.
    if (font.fontIndex == kTwelvePixelFontIndex) {
        if (choice.nativeCell) {
            args.insert(args.end(), {"--cell", "native"});
        } else {
            // A scheme with x 2 and y 3 becomes "--scheme", "2,3".
            args.insert(args.end(), {"--cell", "16", "--scheme",
                                     std::to_string(font.scheme.x) + "," + std::to_string(font.scheme.y)});
        }
    }
    // The bare "--" ends the options, so a character such as "-" after it is taken as text to
    // convert.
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
    // One choice can serve rows of several fonts, so the native cell is applied to the 12-pixel
    // font and ignored for the others, as in FirmwareTableArguments().
    settings.font = {font.fontIndex, font.fontDir,
                     choice.nativeCell && font.fontIndex == kTwelvePixelFontIndex ? TwelveCell::Native
                                                                                  : TwelveCell::Sixteen,
                     font.scheme};
    settings.layout = choice.layout;
    settings.name = choice.name;
    settings.index = choice.index;
    settings.format = choice.format;
    // The command line is derived from the same choice, font and characters as the settings; a new
    // option must be added in both functions to appear in it.
    settings.commandLine = TableCommandLine(FirmwareTableArguments(choice, font, characters));
    CharacterSet set;
    set.AddText(characters);
    return MakeGlyphTable(set, settings);
}

FirmwareTableChoice StoredFirmwareTableChoice() {
    const QSettings settings = DialogSettingsFile();
    // Starts from the defaults, and the stored values replace them one by one, so a missing
    // settings file gives a usable choice.
    FirmwareTableChoice choice;
    const auto word = [&](const QString &key, std::string_view fallback) {
        return settings.value(key, Q(fallback)).toString().toStdString();
    };
    // A word its parser does not accept leaves the default of that part alone; the other parts are
    // still taken.
    choice.layout = {ParseScan(word(keys::kScan, ScanWord(choice.layout.scan))).value_or(choice.layout.scan),
                     ParseBitOrder(word(keys::kBitOrder, "")).value_or(choice.layout.bitOrder),
                     ParseInk(word(keys::kInk, "")).value_or(choice.layout.ink)};
    // Taken unchecked: restoreChoice() looks the name up and falls back to 自定义 when no preset fits
    // it.
    choice.preset = word(keys::kPreset, "");
    choice.nativeCell = settings.value(keys::kNativeCell, false).toBool();
    const std::string name = word(keys::kName, choice.name);
    // The name is checked on reading too, so a spoiled setting can't make the dialog open with a
    // name it refuses.
    if (IsTableName(name))
        choice.name = name;
    choice.index = ParseIndex(word(keys::kIndex, "")).value_or(choice.index);
    choice.format = ParseFormat(word(keys::kFormat, "")).value_or(choice.format);
    return choice;
}

void StoreFirmwareTableChoice(const FirmwareTableChoice &choice) {
    QSettings settings = DialogSettingsFile();
    // Words are stored rather than enum numbers, so renumbering an enum does not change the
    // meaning of settings already written.
    settings.setValue(keys::kScan, Q(ScanWord(choice.layout.scan)));
    settings.setValue(keys::kBitOrder, Q(BitOrderWord(choice.layout.bitOrder)));
    settings.setValue(keys::kInk, Q(InkWord(choice.layout.ink)));
    settings.setValue(keys::kPreset, Q(choice.preset));
    settings.setValue(keys::kNativeCell, choice.nativeCell);
    settings.setValue(keys::kName, Q(choice.name));
    settings.setValue(keys::kIndex, Q(IndexWord(choice.index)));
    settings.setValue(keys::kFormat, Q(FormatWord(choice.format)));
}

FirmwareTableChoice &LastFirmwareTableChoice() {
    // The settings are read on the first call; later calls return the same object. Assigning to it
    // changes the memory only, so updatePreview() also calls StoreFirmwareTableChoice().
    static FirmwareTableChoice choice = StoredFirmwareTableChoice();
    return choice;
}

std::string GlyphArraysOfRows(const std::vector<FirmwareTableRow> &rows, const FirmwareTableChoice &choice) {
    std::string text;
    std::set<char32_t> written;
    for (const FirmwareTableRow &row : rows) {
        // A separate table is made for each row, because rows may differ in font while a table has
        // one.
        const TableOutput output = MakeFirmwareTable(choice, row.font, row.character);
        for (const auto *glyphs : {&output.table.glyphs, &output.table.ascii})
            for (const TableGlyph &glyph : *glyphs) {
                // insert() reports false for a character already written, so a character found in
                // two rows gives one array, from the first of them, even when their fonts differ.
                if (!written.insert(glyph.ch).second)
                    continue;
                // The separator goes before an array and not after it, so the text doesn't begin
                // with an empty line.
                if (!text.empty())
                    text += '\n';
                AppendGlyphArray(glyph, output.table.layout, text);
            }
    }
    return text;
}

// All characters get the same font. If current is not among them, find() yields characters.size(),
// one past the last row, and the other constructor turns that into row 0.
FirmwareTableDialog::FirmwareTableDialog(const FirmwareTableFont &font, const std::vector<std::string> &characters,
                                         const std::string &current, DialogService &dialogs, QWidget *parent)
    : FirmwareTableDialog(
          [&] {
              std::vector<FirmwareTableRow> rows;
              for (const std::string &ch : characters)
                  rows.push_back({ch, font});
              return rows;
          }(),
          int(std::ranges::find(characters, current) - characters.begin()), dialogs, parent) {}

FirmwareTableDialog::FirmwareTableDialog(std::vector<FirmwareTableRow> rows, int current, DialogService &dialogs,
                                         QWidget *parent)
    : QDialog(parent), rows_(std::move(rows)), current_(current), dialogs_(dialogs) {
    // current_ is either a valid row or -1 for an empty list, and the other methods test no more
    // than its sign. With three rows, both 3 and -1 become 0.
    if (current_ < 0 || current_ >= int(rows_.size()))
        current_ = rows_.empty() ? -1 : 0;
    setObjectName(QStringLiteral("FirmwareTableDialog"));
    setWindowTitle(kTitle);
    setFont(InterfaceFont());
    // Returns the widget with its own type, so it can be named and assigned in one expression.
    const auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    preset_ = named(new QComboBox(this), "PresetCombo");
    // 自定义 takes position 0, so preset n of LayoutPresets() sits at position n + 1; hence the
    // "position - 1" wherever a position is turned back into a preset.
    preset_->addItem(kCustom);
    for (const LayoutPreset &preset : LayoutPresets()) {
        preset_->addItem(Q(preset.name) + QStringLiteral("  ") + LayoutText(preset.layout));
        preset_->setItemData(preset_->count() - 1, Q(preset.meaning), Qt::ToolTipRole);
    }
    scan_ = named(new QComboBox(this), "ScanCombo");
    // The entries must stand in the order of the enum's values: choice() casts the position back
    // to Scan, and restoreChoice() does the reverse. The same holds for the bit order and ink
    // lists below.
    for (const Scan scan : {Scan::Rows, Scan::Columns, Scan::Pages, Scan::RowColumns})
        scan_->addItem(Q(ScanWord(scan)) + QStringLiteral(" ") + Q(ScanChinese(scan)));
    bitOrder_ = named(new QComboBox(this), "BitOrderCombo");
    for (const BitOrder order : {BitOrder::MsbFirst, BitOrder::LsbFirst})
        bitOrder_->addItem(Q(BitOrderWord(order)) + QStringLiteral(" ") + Q(BitOrderChinese(order)));
    ink_ = named(new QComboBox(this), "InkCombo");
    for (const Ink ink : {Ink::Positive, Ink::Inverted})
        ink_->addItem(Q(InkWord(ink)) + QStringLiteral(" ") + Q(InkChinese(ink)));
    nativeCell_ = named(new QCheckBox(QStringLiteral("12×12 字模用 12×12 点阵（每字 24 字节）"), this), "NativeCellCheck");
    // The box is of use only if some row has the 12-pixel font. When disabled it may still be
    // checked, so choice() tests both states.
    nativeCell_->setEnabled(std::ranges::any_of(
        rows_, [](const FirmwareTableRow &row) { return row.font.fontIndex == kTwelvePixelFontIndex; }));
    name_ = named(new QLineEdit(this), "NameEdit");
    name_->setToolTip(kTableNameRule);
    index_ = named(new QComboBox(this), "IndexCombo");
    // These two entries also follow the values of TableIndex, since choice() casts the position to
    // it.
    index_->addItem(QStringLiteral("unicode  按 Unicode 码查找（UTF-8 字符串）"));
    index_->addItem(QStringLiteral("gb2312  按 GB2312 编码查找（GB2312 字符串）"));
    format_ = named(new QComboBox(this), "FormatCombo");
    for (const TableFormatSpec &spec : TableFormats())
        format_->addItem(FormatText(spec));
    const auto fonts = ByFont(rows_);
    QString fontText;
    for (const auto &[font, characters] : fonts)
        fontText += (fontText.isEmpty() ? QString() : QStringLiteral("、")) + FontName(font.fontIndex);
    // With several fonts the plain list of names gives way to a note that saving writes one table
    // per font.
    if (fonts.size() > 1)
        fontText =
            QStringLiteral("列表中的字来自 %1 个字库（%2）：每个字库各保存一个表，文件名和名称后加 _f 与字库序号")
                .arg(fonts.size())
                .arg(fontText);
    fontNote_ = named(new QLabel(fontText, this), "FontNote");
    fontNote_->setWordWrap(true);
    preview_ = named(new QPlainTextEdit(this), "PreviewText");
    preview_->setReadOnly(true);
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    preview_->setMinimumSize(360, 100);
    preview_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // the glyph pictures line up
    status_ = named(new QLabel(this), "StatusLine");
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *save = named(new QPushButton(QStringLiteral("保存全部 %1 个字…").arg(rows_.size()), this), "SaveButton");
    // An empty list can't be saved; save() tests this again for itself.
    save->setEnabled(!rows_.empty());
    auto *copyButton = named(new QPushButton(QStringLiteral("复制当前行"), this), "CopyButton");
    auto *close = named(new QPushButton(QStringLiteral("关闭"), this), "CloseButton");
    // Enter in the name box or a list is no reason to save or close.
    for (QPushButton *button : {save, copyButton, close})
        button->setAutoDefault(false);

    // Two columns of choices: the dialog stays low enough for a small or doubled screen.
    auto *form = new QGridLayout;
    // Each logical column takes two grid columns, caption then field: column 0 uses grid columns 0
    // and 1, column 1 uses 2 and 3. An empty caption leaves its cell free.
    const auto row = [&](int at, int column, const QString &caption, QWidget *field) {
        if (!caption.isEmpty())
            form->addWidget(new QLabel(caption, this), at, column * 2);
        form->addWidget(field, at, column * 2 + 1);
    };
    form->addWidget(new QLabel(QStringLiteral("字库"), this), 0, 0);
    form->addWidget(fontNote_, 0, 1, 1, 3);
    row(1, 0, QStringLiteral("控制器"), preset_);
    row(2, 0, QStringLiteral("取模方式"), scan_);
    row(3, 0, QStringLiteral("位序"), bitOrder_);
    row(4, 0, QStringLiteral("码型"), ink_);
    row(1, 1, QStringLiteral("名称"), name_);
    row(2, 1, QStringLiteral("索引"), index_);
    row(3, 1, QStringLiteral("格式"), format_);
    row(4, 1, QString(), nativeCell_);
    // The extra width goes to the two field columns, so the captions stay next to their fields.
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(copyButton);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(preview_, 1);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    FitToScreen(*this, {980, 640});

    // Must come before the connections below. The argument is the shared object itself, and a slot
    // firing midway would let updatePreview() overwrite it with half-restored widgets while it is
    // still being read.
    restoreChoice(LastFirmwareTableChoice());

    connect(preset_, &QComboBox::currentIndexChanged, this, &FirmwareTableDialog::applyPreset);
    for (QComboBox *combo : {scan_, bitOrder_, ink_}) {
        // This works in one direction: parts set by hand that happen to equal a preset leave 自定义
        // selected.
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
    // Runs at each change of the text, so every valid name on the way is previewed and remembered,
    // the one typed last being kept.
    connect(name_, &QLineEdit::textChanged, this, &FirmwareTableDialog::updatePreview);
    connect(save, &QPushButton::clicked, this, &FirmwareTableDialog::save);
    connect(copyButton, &QPushButton::clicked, this, &FirmwareTableDialog::copy);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // No signal was connected during restoring, so the first preview is made here.
    updatePreview();
}

void FirmwareTableDialog::restoreChoice(const FirmwareTableChoice &last) {
    // The casts rely on the lists being filled in enum order.
    scan_->setCurrentIndex(int(last.layout.scan));
    bitOrder_->setCurrentIndex(int(last.layout.bitOrder));
    ink_->setCurrentIndex(int(last.layout.ink));
    // The preset it was chosen by; 自定义 for a layout chosen by hand.
    const auto presets = LayoutPresets();
    // Name and layout must both fit: a layout alone could belong to more than one preset, and a
    // remembered name may no longer go with the remembered layout.
    const auto preset = std::ranges::find_if(
        presets, [&](const LayoutPreset &p) { return p.name == last.preset && p.layout == last.layout; });
    // Position 0 is 自定义, so a preset found at index 2 selects position 3.
    preset_->setCurrentIndex(preset == presets.end() ? 0 : int(preset - presets.begin()) + 1);
    nativeCell_->setChecked(last.nativeCell);
    name_->setText(Q(last.name));
    index_->setCurrentIndex(int(last.index));
    // TableFormats() is called twice and the iterators are subtracted, so it must give a view of
    // one lasting sequence and not a new container per call.
    format_->setCurrentIndex(
        int(std::ranges::find(TableFormats(), last.format, &TableFormatSpec::format) - TableFormats().begin()));
}

FirmwareTableChoice FirmwareTableDialog::choice() const {
    // Reads the widgets as they stand. The name is passed on unchecked, so callers that make or
    // store a table test it with IsTableName() first.
    FirmwareTableChoice choice;
    choice.layout = {Scan(scan_->currentIndex()), BitOrder(bitOrder_->currentIndex()), Ink(ink_->currentIndex())};
    const int preset = preset_->currentIndex();
    // For 自定义 the preset name keeps its default, and restoreChoice() then depends on the layout
    // parts.
    if (preset > 0)
        choice.preset = LayoutPresets()[std::size_t(preset - 1)].name;
    choice.nativeCell = nativeCell_->isEnabled() && nativeCell_->isChecked();
    choice.name = name_->text().toStdString();
    choice.index = TableIndex(index_->currentIndex());
    // A combo box without a selection reports -1, which would become a huge subscript as size_t;
    // max() makes it the first format.
    choice.format = TableFormats()[std::size_t(std::max(0, format_->currentIndex()))].format;
    return choice;
}

const FirmwareTableFont &FirmwareTableDialog::currentFont() const {
    // The method returns a reference, so the font used for an empty list must outlive the call;
    // hence the static.
    static const FirmwareTableFont none;
    return current_ >= 0 ? rows_[std::size_t(current_)].font : none;
}

void FirmwareTableDialog::applyPreset(int position) {
    // 自定义 stands for no layout of its own, so the three lists keep what they show.
    if (position <= 0)
        return;
    const Layout layout = LayoutPresets()[std::size_t(position - 1)].layout;
    for (const auto &[combo, value] : {std::pair{scan_, int(layout.scan)}, std::pair{bitOrder_, int(layout.bitOrder)},
                                       std::pair{ink_, int(layout.ink)}}) {
        // Unblocked, setting the first list alone would give a layout that differs from the
        // preset, and that list's slot would switch the preset back to 自定义 before the other two
        // were set.
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(value);
    }
    // The blocked lists reported nothing, so one preview is made here for the three changes.
    updatePreview();
}

std::vector<std::string> FirmwareTableDialog::previewArguments() const {
    // With no rows the font is the default one and the characters are empty.
    return FirmwareTableArguments(choice(), currentFont(), current_ >= 0 ? rows_[std::size_t(current_)].character : "");
}

QString FirmwareTableDialog::previewText() const {
    return preview_->toPlainText();
}

QString FirmwareTableDialog::statusText() const {
    return status_->text();
}

void FirmwareTableDialog::updatePreview() {
    const FirmwareTableChoice chosen = choice();
    // Returning here keeps a refused name out of the shared choice and the settings, so the last
    // valid choice stays in force.
    if (!IsTableName(chosen.name)) {
        status_->setText(kTableNameRule);
        preview_->clear();
        return;
    }
    // Removes the name rule shown earlier, or the report of the last save, which no longer
    // describes the present choice.
    status_->clear();
    // The settings file is written only when something changed. This comes before the test for an
    // empty list, so a choice made without rows is remembered too.
    if (chosen != LastFirmwareTableChoice()) {
        LastFirmwareTableChoice() = chosen;
        StoreFirmwareTableChoice(chosen);
    }
    if (current_ < 0) {
        preview_->clear();
        return;
    }
    // The preview covers the current character and not the whole list, so its cost does not grow
    // with the number of rows.
    const TableOutput output = MakeFirmwareTable(chosen, currentFont(), rows_[std::size_t(current_)].character);
    QString text;
    // Problems are put above the table and do not replace it, unlike in save(), where one problem
    // stops the export.
    for (const TableProblem &problem : output.problems)
        text += Q(ProblemMessage(problem)) + QLatin1Char('\n');
    // A binary table shows its index; its records are not text, nor is a binary font, which shows its size.
    const TableFormatSpec &spec = FormatSpec(chosen.format);
    // A failure is shown in place of the table.
    if (!output.failure.empty())
        text += Q(output.failure);
    else if (!spec.binary)
        text += Q(output.text);
    else if (!spec.companion.empty())
        text += Q(output.indexFile);
    else
        text += kBinaryPreview.arg(Q(std::string(spec.word))).arg(qsizetype(output.text.size()));
    preview_->setPlainText(text);
}

void FirmwareTableDialog::copy() {
    // Copies what is shown: for a binary format that is the index or the size note and not the
    // table's bytes, and problem lines are copied along.
    QGuiApplication::clipboard()->setText(previewText());
}

void FirmwareTableDialog::save() {
    if (rows_.empty())
        return;
    const FirmwareTableChoice chosen = choice();
    // An invalid name can still be in the box when the button is pressed, since updatePreview()
    // reports it without disabling saving.
    if (!IsTableName(chosen.name)) {
        dialogs_.showError(this, kTableNameRule);
        return;
    }
    const TableFormatSpec &spec = FormatSpec(chosen.format);
    const QString suffix = Q(spec.suffix);
    // The two-argument arg() fills both places in one pass, so a "%" in the format's text is not
    // taken for a place marker. For a suffix of ".c" the first filter ends in "(*.c)".
    const QString filter = QStringLiteral("%1 (*%2);;所有文件 (*)").arg(FormatText(spec), suffix);
    const std::optional<QString> name = AskSaveName(dialogs_, this, {QStringLiteral("table"), filter, suffix});
    if (!name)
        return;

    // Every file is made before any is written, so a failure leaves all of them as they were.
    const auto fonts = ByFont(rows_);
    const QFileInfo chosenFile(*name);
    std::vector<std::pair<QString, std::string>> files;
    for (const auto &[font, characters] : fonts) {
        // A fresh copy per font: adding the tag to chosen itself would pile the tags up, as in
        // "hz_f0_f3".
        FirmwareTableChoice own = chosen;
        QString path = *name;
        if (fonts.size() > 1) {
            // The tag goes on the table's name as well as on the file's, so tables of different
            // fonts can be told apart in the firmware source.
            const std::string tag = "_f" + std::to_string(font.fontIndex);
            own.name += tag;
            // completeBaseName() drops the last suffix only: for font 3, "my.font.c" becomes
            // "my.font_f3.c" in the same folder, and a name without a suffix just gets "_f3" at
            // its end.
            path = chosenFile.dir().filePath(
                chosenFile.completeBaseName() + Q(tag) +
                (chosenFile.suffix().isEmpty() ? QString() : QLatin1Char('.') + chosenFile.suffix()));
        }
        const TableOutput output = MakeFirmwareTable(own, font, characters);
        // A single problem stops the whole export, and the first one is shown. Nothing has been
        // written at this point.
        if (!output.problems.empty()) {
            dialogs_.showError(this, kWriteFailed.arg(Q(ProblemMessage(output.problems.front()))));
            return;
        }
        if (!output.failure.empty()) {
            dialogs_.showError(this, kWriteFailed.arg(Q(output.failure)));
            return;
        }
        files.emplace_back(path, output.text);
        if (chosen.format == TableFormat::Bin) {
            // This format comes as two files, and the index is named after the data file, tag
            // included: "hz_f3.bin" gets "hz_f3_index.c" beside it.
            const QFileInfo main(path);
            files.emplace_back(main.dir().filePath(main.completeBaseName() + QStringLiteral("_index.c")),
                               output.indexFile);
        }
    }
    // AskSaveName() has already asked about the chosen name itself; the derived names, tagged
    // files and indexes, are unknown to it and are checked here.
    QStringList existing;
    for (const auto &[path, bytes] : files)
        if (path != *name && QFileInfo::exists(path))
            existing << QDir::toNativeSeparators(path);
    // One question covers all the derived files, and a refusal leaves before the first write, so
    // no partial set results from it.
    if (!existing.isEmpty() && !dialogs_.confirm(this, kConfirmReplaceFiles.arg(existing.join(QLatin1Char('\n')))))
        return;
    QStringList saved;
    for (const auto &[path, bytes] : files) {
        // SaveBytes() has shown the error by then. The files written before the failure stay, and
        // the status line lists them.
        if (!SaveBytes(dialogs_, this, path, bytes))
            break;
        saved << QStringLiteral("%1（%2 字节）").arg(QDir::toNativeSeparators(path)).arg(bytes.size());
    }
    status_->setText(QStringLiteral("已保存：") + saved.join(QStringLiteral("；")));
}

void SetRowFont(QTreeWidgetItem *item, int fontIndex, Scheme scheme) {
    // Both roles are set together, as RowOf() reads the scheme whenever it finds a font. The
    // scheme travels as a QPoint because QVariant holds that type directly.
    item->setData(0, kRowFontRole, fontIndex);
    item->setData(0, kRowSchemeRole, QPoint(scheme.x, scheme.y));
}

namespace {

FirmwareTableRow RowOf(const QTreeWidgetItem *item, const FirmwareTableFont &fallback) {
    // Starts from the fallback, so the font folder always comes from there; a row stores just its
    // font index and scheme.
    FirmwareTableRow row{item->text(0).toStdString(), fallback};
    // Validity is tested and not the number: a role never set reads as 0 with toInt(), which would
    // pass for the first font of the catalogue.
    if (const QVariant font = item->data(0, kRowFontRole); font.isValid()) {
        row.font.fontIndex = font.toInt();
        const QPoint scheme = item->data(0, kRowSchemeRole).toPoint();
        // Undoes the widening in SetRowFont(), so values stored by it fit the 16-bit fields again.
        row.font.scheme = {std::int16_t(scheme.x()), std::int16_t(scheme.y())};
    }
    return row;
}

} // namespace

std::vector<FirmwareTableRow> ListRows(const QTreeWidget *list, const FirmwareTableFont &fallback, bool selectedOnly) {
    std::vector<FirmwareTableRow> rows;
    // Goes through the top-level items in list order. The order matters, since the dialog gets its
    // current row as a position in this result.
    for (int k = 0; k < list->topLevelItemCount(); ++k)
        if (const QTreeWidgetItem *item = list->topLevelItem(k); !selectedOnly || item->isSelected())
            rows.push_back(RowOf(item, fallback));
    return rows;
}

void InstallFirmwareTableMenu(QTreeWidget *list, std::function<FirmwareTableFont()> font, DialogService &dialogs) {
    // The list's menu is its actions, so that other entries can join it; several rows can be copied at once.
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *copyAsC = new QAction(kCopyAsC, list);
    copyAsC->setObjectName(QStringLiteral("CopyAsCAction"));
    list->addAction(copyAsC);
    // Having list as context ends the connection with the list. The font function is copied into
    // the lambda and called at each use, so untagged rows follow the font chosen at that moment.
    QObject::connect(copyAsC, &QAction::triggered, list, [list, font] {
        std::vector<FirmwareTableRow> rows = ListRows(list, font(), true);
        // With nothing selected, the row that has the keyboard focus is copied instead.
        if (rows.empty() && list->currentItem())
            rows.push_back(RowOf(list->currentItem(), font()));
        if (rows.empty())
            return;
        // A copy, so forcing the C format here does not change what the dialog will show next
        // time.
        FirmwareTableChoice choice = LastFirmwareTableChoice();
        choice.format = TableFormat::C;
        QGuiApplication::clipboard()->setText(Q(GlyphArraysOfRows(rows, choice)));
    });
    auto *exportTable = new QAction(kExportTable, list);
    exportTable->setObjectName(QStringLiteral("ExportFirmwareTableAction"));
    list->addAction(exportTable);
    // dialogs is captured by reference and must outlive the list.
    QObject::connect(exportTable, &QAction::triggered, list, [list, font, &dialogs] {
        // The export takes every row whatever is selected, unlike the copy above.
        std::vector<FirmwareTableRow> rows = ListRows(list, font());
        if (rows.empty())
            return;
        // Without a current item the position is -1, which the constructor turns into the first
        // row.
        FirmwareTableDialog dialog(std::move(rows), list->indexOfTopLevelItem(list->currentItem()), dialogs,
                                   list->window());
        dialog.exec();
    });
    // The list owns this object. Its constructor sets the state of the two entries above, and its
    // event filter takes care of entries added afterwards.
    new MenuEnabler(list);
}

} // namespace tavelin
