/*
 * Builds a dialog with three meters, their frame shapes, labels and a button, and sends one value
 * to the three meters together. A click runs showNewValue, which takes the next number from the
 * program-wide generator and passes it to showValue. The constructor creates and places the
 * controls first, then runs the Init functions, and at the end measures how far the children
 * reach. OpenMeterDemoWindow runs the dialog modally.
 */
#include "meter_demo_window.h"

#include "meter_random.h"
#include "meter_texts.h"
#include "twips.h"

namespace tavelin {

namespace {

constexpr int kClientWidth = 13410; // twips
constexpr int kClientHeight = 9510;
constexpr int kMargin = 120; // below and right of the lowest and rightmost control

// The font is set before adjustSize, which fits the label to its text in that font. The window is
// the parent and deletes the label, so callers may drop the returned pointer.
QLabel *AddLabel(QWidget *window, const QString &name, const QString &text, const QFont &font, int left, int top) {
    auto *label = new QLabel(text, window);
    label->setObjectName(name);
    label->setFont(font);
    label->move(TwipsPoint(left, top));
    label->adjustSize();
    return label;
}

RectangleShape *AddShape(QWidget *window, const QString &name) {
    auto *shape = new RectangleShape(window);
    shape->setObjectName(name);
    return shape;
}

} // namespace

// Two shapes per meter are created up front, because the Init functions pass them to the meters by
// reference for the frame.
MeterDemoWindow::MeterDemoWindow(DialogService &dialogs, QWidget *parent)
    : QDialog(parent), BiaoShape1(AddShape(this, QStringLiteral("BiaoShape1"))),
      BiaoShape2(AddShape(this, QStringLiteral("BiaoShape2"))),
      DigitalShape1(AddShape(this, QStringLiteral("DigitalShape1"))),
      DigitalShape2(AddShape(this, QStringLiteral("DigitalShape2"))),
      progressShape1(AddShape(this, QStringLiteral("progressShape1"))),
      progressShape2(AddShape(this, QStringLiteral("progressShape2"))), Biao1(new AnalogMeter(dialogs, this)),
      Digital1(new DigitalMeter(dialogs, this)), progress1(new BarMeter(dialogs, this)),
      Command1(new QPushButton(meter_texts::kNextValue, this)) {
    using namespace meter_texts;
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(kCaption);
    resize(TwipsSize(kClientWidth, kClientHeight));

    AddLabel(this, QStringLiteral("Label4"), kAnalogTitle, SongFont(26.25), 1560, 120);
    AddLabel(this, QStringLiteral("Label3"), kDigitalTitle, SongFont(26.25), 7080, 240);
    // The positions are set before the Init calls below, since the frames are laid out from the
    // meter itself.
    Biao1->setTwipsPosition(240, 840);
    Digital1->setTwipsPosition(6000, 840);
    progress1->setTwipsPosition(4800, 3720);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(TwipsRect(7680, 4080, 1215, 495));
    // Buttons in a QDialog are auto-default otherwise, and Enter would then draw a new value.
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &MeterDemoWindow::showNewValue);
    AddLabel(this, QStringLiteral("Label1"), kUpperLimit, SongFont(26.25), 720, 6600);
    AddLabel(this, QStringLiteral("Label2"), kLowerLimit, SongFont(26.25), 720, 7320);
    AddLabel(this, QStringLiteral("Label6_0"), kSourceOffer, SongFont(10.5), 7800, 5280);
    AddLabel(this, QStringLiteral("Label6_1"), kContact, SongFont(10.5), 7800, 5760);

    // These calls give the meters their sizes, so they must precede the measurement of
    // childrenRect.
    InitBiao1();
    InitDigital1();
    InitProgress1();
    // The bar meter reaches below the designed client area; grow the window so that a restored (not
    // maximised) window still shows it whole.
    const QPoint reach = childrenRect().bottomRight() + TwipsPoint(kMargin, kMargin);
    // The bar meter ends at 3720 + 6000 = 9720 twips, below the client height of 9510. expandedTo
    // takes the larger of each dimension, so the window can grow but not shrink.
    resize(size().expandedTo(QSize(reach.x(), reach.y())));
}

void MeterDemoWindow::InitBiao1() {
    Biao1->InitBiao1(*BiaoShape1, *BiaoShape2);
}
void MeterDemoWindow::InitDigital1() {
    Digital1->InitDigital1(*DigitalShape1, *DigitalShape2);
}
void MeterDemoWindow::InitProgress1() {
    progress1->InitProgress1(*progressShape1, *progressShape2);
}

void MeterDemoWindow::showNewValue() {
    showValue(ProgramMeterRandom().next());
}

// Calling InitProgress1 also resets the bar meter's alarm, so its check starts afresh with each
// value, while the other two alarms carry on from their present state.
void MeterDemoWindow::showValue(float value) {
    // The bar meter is drawn from scratch before every value.
    InitProgress1();
    Biao1->showValue(value);
    Digital1->showValue(value);
    progress1->showValue(value);
}

void OpenMeterDemoWindow(DialogService &dialogs, QWidget *parent) {
    MeterDemoWindow window(dialogs, parent);
    // The flag is added to the present state before exec shows the window. The dialog lives on the
    // stack, so it and its meters are gone on return.
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.exec();
}

} // namespace tavelin
