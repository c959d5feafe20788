#include "scheme_designer.h"

#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "auxiliary_look.h"
#include "window_fonts.h"
#include "example_pictures.h"
#include "gradient_painter.h"
#include "picture_button.h"
#include "twips.h"

namespace tavelin {

namespace {

const QString kCaption = QStringLiteral("设计12*12字符按照16*16字符处理的方案");
const QString kXLabel = QStringLiteral("X间隔 : ");
const QString kYLabel = QStringLiteral("Y间隔 : ");

struct ArrowButton {
    const char *picture;
    QRect place; // pixels, from the twips of the layout
    int dx, dy;  // the move of the glyph
};

// Each arrow sits on the side of the preview it points to.
const std::array<ArrowButton, 4> kArrowButtons{{
    {":/auxiliary/arrow_left.svg", TwipsRect(120, 2280, 615, 615), -1, 0},
    {":/auxiliary/arrow_up.svg", TwipsRect(2280, 240, 615, 615), 0, -1},
    {":/auxiliary/arrow_right.svg", TwipsRect(4400, 2280, 615, 615), 1, 0},
    {":/auxiliary/arrow_down.svg", TwipsRect(2280, 4500, 615, 615), 0, 1},
}};

const std::array<std::pair<const char *, QRect>, 2> kOkCancelButtons{{
    {":/auxiliary/ok_tick.svg", TwipsRect(5160, 3600, 735, 615)},
    {":/auxiliary/cancel_cross.svg", TwipsRect(5160, 4440, 735, 615)},
}};

PictureButton *MakeButton(const char *picture, const QRect &place, const QString &name, QWidget *parent) {
    auto *button = new PictureButton(QIcon(QString::fromLatin1(picture)), QString(), parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setIconSize(QSize(32, 32));
    button->setAutoDefault(false); // Enter must not move the glyph
    button->setLook(PictureButton::Look::MintGradient);
    return button;
}

} // namespace

SchemeDesigner::SchemeDesigner(ProgramSettings &settings, QWidget *parent)
    : QDialog(parent), settings_(settings), edit_(settings.scheme) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(kCaption);
    MakeFixedDialog(*this, TwipsSize(6270, 5430));
    if (parent)
        setWindowIcon(parent->windowIcon()); // the main window's icon

    auto *picture1 = new GradientPanel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setGeometry(TwipsRect(0, 0, 6255, 5415));

    auto *shape1 = new QFrame(picture1);
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape1->setGeometry(TwipsRect(4320, 120, 1695, 855));

    text1_ = new QTextEdit(picture1);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(TwipsRect(840, 960, 3435, 3435));
    text1_->setReadOnly(true);
    text1_->setFont(TextPictureFont());
    text1_->setLineWrapMode(QTextEdit::NoWrap);
    text1_->setAcceptRichText(false);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // 16 rows of 16 cells of 14 pixels and this margin fill the box's 227 pixels without a pixel to scroll.
    text1_->document()->setDocumentMargin(1);
    // The labels name where the glyph stands, so nothing may scroll the picture away from there.
    for (QScrollBar *bar : {text1_->verticalScrollBar(), text1_->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, bar, [bar] { bar->setValue(0); });
    QPalette colours = text1_->palette();
    colours.setColor(QPalette::Base, settings.picture.backColor);
    colours.setColor(QPalette::Text, settings.picture.foreColor);
    text1_->setPalette(colours);

    for (int i = 0; i < int(kArrowButtons.size()); ++i) {
        const auto &arrow = kArrowButtons[std::size_t(i)];
        arrows_[std::size_t(i)] =
            MakeButton(arrow.picture, arrow.place, QStringLiteral("RainButton1_%1").arg(i), picture1);
        connect(arrows_[std::size_t(i)], &QPushButton::clicked, this, [this, i] { clickArrow(i); });
    }
    // The arrow keys move the glyph as the arrow buttons do, wherever the focus is.
    for (const auto &[key, arrow] : {std::pair{Qt::Key_Left, Left}, std::pair{Qt::Key_Up, Up},
                                     std::pair{Qt::Key_Right, Right}, std::pair{Qt::Key_Down, Down}})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this,
                [this, arrow] { clickArrow(arrow); });
    for (int i = 0; i < int(kOkCancelButtons.size()); ++i) {
        const auto &[picture, place] = kOkCancelButtons[std::size_t(i)];
        okCancel_[std::size_t(i)] = MakeButton(picture, place, QStringLiteral("RainButton2_%1").arg(i), picture1);
        connect(okCancel_[std::size_t(i)], &QPushButton::clicked, this, [this, i] { clickOkCancel(i); });
    }

    for (auto [label, name, top] : {std::tuple{&label1_, "Label1", 240}, std::tuple{&label2_, "Label2", 600}}) {
        *label = new QLabel(picture1);
        (*label)->setObjectName(QString::fromLatin1(name));
        (*label)->setFont(InterfaceFont(10.5));
        (*label)->move(TwipsPoint(4440, top));
    }

    setTabOrder(text1_, arrows_[0]);
    setTabOrder(arrows_[0], arrows_[1]);
    setTabOrder(arrows_[1], arrows_[2]);
    setTabOrder(arrows_[2], arrows_[3]);
    setTabOrder(arrows_[3], okCancel_[1]);
    setTabOrder(okCancel_[1], okCancel_[0]);

    writeLabels();
    showTavelin();
}

void SchemeDesigner::clickArrow(int index) {
    if (index >= 0 && index < int(kArrowButtons.size())) {
        const auto &arrow = kArrowButtons[std::size_t(index)];
        const int x = edit_.x + arrow.dx;
        const int y = edit_.y + arrow.dy;
        // A step left or up stops at the lower limit, a step right or down at the upper one.
        const auto allowed = [](int step, int to) {
            return step < 0 ? to >= kSchemeMin : step > 0 ? to <= kSchemeMax : true;
        };
        if (allowed(arrow.dx, x) && allowed(arrow.dy, y)) {
            edit_ = Scheme{std::int16_t(x), std::int16_t(y)};
            showTavelin();
        }
    }
    writeLabels();
}

void SchemeDesigner::clickOkCancel(int index) {
    if (index == 0) {
        settings_.scheme = edit_;
        accept();
    } else {
        reject();
    }
}

void SchemeDesigner::showTavelin() {
    setCursor(Qt::WaitCursor);
    // The preview is the sample glyph as a lookup in the 12x12 font gives it under the edited scheme.
    const ArrangementBytes arrangements = ArrangementsOfSample(edit_);
    previewRows_ = RowBitTextsOf(arrangements);
    previewText_ = QString::fromStdString(PictureOf(arrangements, settings_.picture.characters));
    // Without the line break after the last row: it would add a 17th, empty line, and the box could
    // scroll the glyph away from the place its labels name.
    text1_->setPlainText(previewText_.chopped(2));
    // Rows as high as the font's em, as the picture box is designed: the font's rounded-up ascent
    // and descent would make 16 rows taller than the box.
    QTextBlockFormat rows;
    rows.setLineHeight(qRound(QFontMetricsF(text1_->font()).height()), QTextBlockFormat::FixedHeight);
    QTextCursor all(text1_->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(rows);
    unsetCursor();
}

void SchemeDesigner::writeLabels() {
    label1_->setText(kXLabel + QString::number(edit_.x));
    label2_->setText(kYLabel + QString::number(edit_.y));
    label1_->adjustSize();
    label2_->adjustSize();
}

void OpenSchemeDesigner(ProgramSettings &settings, QWidget *parent) {
    SchemeDesigner designer(settings, parent);
    CentreOnScreen(designer);
    designer.exec();
}

} // namespace tavelin
