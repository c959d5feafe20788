/*
 * Shows a text as the pixels of a dot-matrix display and saves that picture as PNG. A change of
 * text, size or zoom leads to redraw(), which renders the page, scales it into an image and
 * reports missing and clipped characters. savePng() builds its picture from the page redraw()
 * stored last, so the constructor ends with a redraw(). The size list, the two size boxes and the
 * zoom box are also kept in the settings, and they are restored with their signals blocked.
 */
#include "display_preview_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "dialog_settings.h"
#include "display/display_image.h"
#include "save_file.h"
#include "screen_fit.h"
#include "text/utf8.h"

namespace tavelin {
namespace {

Rgb RgbOf(const QColor &color) {
    return {std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue())};
}

GlyphSourceOptions SourceOptions(const DisplayPreviewRequest &request) {
    GlyphSourceOptions options;
    options.fontIndex = request.fontIndex;
    options.fontDir = request.fontDir;
    options.twelveCell = TwelveCell::Native; // a 12x12 font draws 12 pixels high on a display
    return options;
}

} // namespace

DisplayPreviewDialog::DisplayPreviewDialog(const DisplayPreviewRequest &request, DialogService &dialogs,
                                           QWidget *parent)
    : QDialog(parent), request_(request), dialogs_(dialogs), source_(SourceOptions(request)) {
    setObjectName(QStringLiteral("DisplayPreviewDialog"));
    setWindowTitle(QStringLiteral("显示效果预览"));

    text_ = new QLineEdit(request.text, this);
    text_->setObjectName(QStringLiteral("PreviewText"));
    sizeChoice_ = new QComboBox(this);
    sizeChoice_->setObjectName(QStringLiteral("DisplaySize"));
    for (const DisplaySize &size : kDisplaySizes)
        sizeChoice_->addItem(QString::fromUtf8(size.text));
    // 自定义 goes in last, so its position equals the number of fixed sizes (5 for the present
    // table); the custom tests below rely on that.
    sizeChoice_->addItem(QStringLiteral("自定义"));
    width_ = new QSpinBox(this);
    width_->setObjectName(QStringLiteral("DisplayWidth"));
    height_ = new QSpinBox(this);
    height_->setObjectName(QStringLiteral("DisplayHeight"));
    for (QSpinBox *box : {width_, height_}) {
        // setValue() clamps to this range, so a remembered width of 5000 comes back as 1024 and
        // one of 0 as 8.
        box->setRange(8, 1024);
        box->setEnabled(false);
    }
    width_->setValue(kDisplaySizes[0].width);
    height_->setValue(kDisplaySizes[0].height);
    zoom_ = new QSpinBox(this);
    zoom_->setObjectName(QStringLiteral("DisplayZoom"));
    zoom_->setRange(1, 8);
    zoom_->setValue(4);
    save_ = new QPushButton(QStringLiteral("保存为PNG…"), this);
    save_->setObjectName(QStringLiteral("SavePngButton"));
    save_->setAutoDefault(false); // Enter in the text line redraws; it never saves

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("DisplayPicture"));
    picture_->setAlignment(Qt::AlignCenter);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(picture_);
    scroll->setWidgetResizable(true);
    missing_ = new QLabel(this);
    missing_->setObjectName(QStringLiteral("MissingCharacters"));

    auto *choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("屏幕："), this));
    choices->addWidget(sizeChoice_);
    choices->addWidget(width_);
    choices->addWidget(new QLabel(QStringLiteral("×"), this));
    choices->addWidget(height_);
    choices->addWidget(new QLabel(QStringLiteral("放大："), this));
    choices->addWidget(zoom_);
    choices->addStretch(1);
    choices->addWidget(save_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(choices);
    layout->addWidget(scroll, 1);
    layout->addWidget(missing_);
    // The picture scrolls inside the dialog rather than growing it past the screen.
    setMinimumSize(480, 300);
    FitToScreen(*this, {900, 640});

    connect(sizeChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const bool custom = index >= int(std::size(kDisplaySizes));
        width_->setEnabled(custom);
        height_->setEnabled(custom);
        if (!custom) {
            // Unblocked, the first setValue() would draw and store a mixed size: going from 128×64
            // to 240×128 would pass through 240×64. The one redraw() below sees both new values.
            const QSignalBlocker blockWidth(width_), blockHeight(height_);
            width_->setValue(kDisplaySizes[index].width);
            height_->setValue(kDisplaySizes[index].height);
        }
        redraw();
    });
    for (QSpinBox *box : {width_, height_, zoom_})
        connect(box, &QSpinBox::valueChanged, this, &DisplayPreviewDialog::redraw);
    connect(text_, &QLineEdit::textChanged, this, &DisplayPreviewDialog::redraw);
    connect(save_, &QPushButton::clicked, this, &DisplayPreviewDialog::savePng);
    restoreChoices();
    // Slots run in the order they were connected, so this one stores the size after the lambda
    // above has put the new width and height in the boxes.
    connect(sizeChoice_, &QComboBox::currentIndexChanged, this, &DisplayPreviewDialog::rememberChoices);
    for (QSpinBox *box : {width_, height_, zoom_})
        connect(box, &QSpinBox::valueChanged, this, &DisplayPreviewDialog::rememberChoices);
    // Restoring blocked the signals, so nothing has been drawn up to here.
    redraw();
}

void DisplayPreviewDialog::restoreChoices() {
    // The boxes change one after another here; blocking keeps half-restored values from being
    // drawn.
    const QSignalBlocker blockSize(sizeChoice_), blockWidth(width_), blockHeight(height_), blockZoom(zoom_);
    const int size = RememberedValue(QStringLiteral("display_preview/size"), 0).toInt();
    // A stored position outside the list is pulled to its nearest end: with six entries, 9 becomes
    // 5, which is 自定义. A value that is no number reads as 0.
    sizeChoice_->setCurrentIndex(std::clamp(size, 0, sizeChoice_->count() - 1));
    const bool custom = sizeChoice_->currentIndex() >= int(std::size(kDisplaySizes));
    width_->setEnabled(custom);
    height_->setEnabled(custom);
    if (custom) {
        // The stored width and height count only for 自定义; a fixed size takes them from
        // kDisplaySizes, so the boxes can't disagree with the list.
        width_->setValue(RememberedValue(QStringLiteral("display_preview/width"), width_->value()).toInt());
        height_->setValue(RememberedValue(QStringLiteral("display_preview/height"), height_->value()).toInt());
    } else {
        width_->setValue(kDisplaySizes[sizeChoice_->currentIndex()].width);
        height_->setValue(kDisplaySizes[sizeChoice_->currentIndex()].height);
    }
    zoom_->setValue(RememberedValue(QStringLiteral("display_preview/zoom"), zoom_->value()).toInt());
}

void DisplayPreviewDialog::rememberChoices() {
    Remember(QStringLiteral("display_preview/size"), sizeChoice_->currentIndex());
    Remember(QStringLiteral("display_preview/width"), width_->value());
    Remember(QStringLiteral("display_preview/height"), height_->value());
    Remember(QStringLiteral("display_preview/zoom"), zoom_->value());
}

int DisplayPreviewDialog::zoom() const {
    return zoom_->value();
}

void DisplayPreviewDialog::redraw() {
    page_ = RenderDisplayPage(source_, text_->text().toStdString(), {width_->value(), height_->value()});
    const RgbImage rgb =
        DisplayImage(page_.pixels, zoom(), {RgbOf(request_.foreColor), RgbOf(request_.backColor)});
    // This QImage constructor only refers to the buffer, and rgb dies on return, so copy() is
    // needed to give image_ its own pixels. The row length is passed because rows are packed: 101
    // pixels take 303 bytes, where QImage would otherwise assume 304.
    image_ = QImage(rgb.rgb.data(), rgb.width, rgb.height, rgb.width * 3, QImage::Format_RGB888).copy();
    picture_->setPixmap(QPixmap::fromImage(image_));
    QString missing;
    for (const char32_t ch : page_.missing)
        missing += QString::fromStdString(Utf8(ch));
    // The two reports share one line, with a wide space between them when both apply; with
    // neither, the empty text clears the label.
    QString told;
    if (!missing.isEmpty())
        told = QStringLiteral("字库中没有（画作空框）：%1").arg(missing);
    if (page_.clipped > 0)
        told += (told.isEmpty() ? QString() : QStringLiteral("　")) +
                QStringLiteral("%1 个字符超出屏幕").arg(page_.clipped);
    missing_->setText(told);
}

void DisplayPreviewDialog::savePng() {
    const auto name = AskSaveName(dialogs_, this,
                                  {QStringLiteral("png"), QStringLiteral("PNG 图片 (*.png)"), QStringLiteral(".png")});
    if (!name)
        return;
    // Uses the page on screen with the present zoom and colours, so the file shows the picture the
    // dialog shows.
    const auto png =
        PngBytes(DisplayImage(page_.pixels, zoom(), {RgbOf(request_.foreColor), RgbOf(request_.backColor)}));
    if (!png) {
        dialogs_.showError(this, QStringLiteral("无法生成 PNG 图片"));
        return;
    }
    // SaveBytes() reports its own failure, so its result needs no handling here.
    SaveBytes(dialogs_, this, *name, *png);
}

} // namespace tavelin
