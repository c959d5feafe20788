/*
 * Turns clicks and mouse movement on a grid of symbol buttons into signals that carry a symbol
 * index, and translates such an index back into its character. One table drives both: the
 * constructor walks it to place the buttons, and PaletteSymbol searches it. Clicks are forwarded
 * by connections, hovering by an event filter on each button. The panel holds no mode and changes
 * no text itself; whoever receives the signals decides what a symbol or an editing key does.
 */
#include "symbol_palette.h"

#include <QEvent>

#include "main_window_texts.h"
#include "twips.h"
#include "window_fonts.h"

namespace tavelin {
namespace {

// A cell's position in kGrid gives its place on screen, which differs from index: position 12 is
// row 1, column 3 and holds "●" with index 29. Each index from 0 to 80 must occur exactly once, or
// symbols_ would keep a null entry.
struct PaletteCell {
    const char16_t *symbol;
    int index; // the button's index in Command4
};

// The 9 x 9 grid, row by row from the top, each row left to right.
constexpr std::array<PaletteCell, kPaletteSymbolCount> kGrid{{
    {u"＋", 0},  {u"－", 1},  {u"×", 2},   {u"÷", 3},   {u"■", 4},   {u"？", 5},  {u"／", 6},  {u"￥", 7},  {u"＄", 8},
    {u"◆", 9},   {u"◇", 10},  {u"○", 11},  {u"●", 29},  {u"∑", 28},  {u"℃", 27},  {u"％", 26}, {u"‰", 25},  {u"￡", 24},
    {u"★", 23},  {u"☆", 22},  {u"〈", 21}, {u"〉", 20}, {u"《", 19}, {u"》", 18}, {u"『", 17}, {u"』", 16}, {u"【", 15},
    {u"】", 14}, {u"〖", 13}, {u"〗", 12}, {u"：", 35}, {u"；", 34}, {u"①", 33},  {u"②", 32},  {u"③", 31},  {u"④", 30},
    {u"⑤", 42},  {u"⑥", 43},  {u"⑦", 44},  {u"⑧", 36},  {u"⑨", 37},  {u"⑩", 38},  {u"１", 39}, {u"２", 40}, {u"３", 41},
    {u"４", 60}, {u"５", 61}, {u"６", 62}, {u"７", 54}, {u"８", 55}, {u"９", 56}, {u"０", 57}, {u"Ａ", 58}, {u"Ｂ", 59},
    {u"Ｃ", 47}, {u"Ｄ", 46}, {u"Ｅ", 45}, {u"Ｆ", 53}, {u"Ｇ", 52}, {u"Ｈ", 51}, {u"Ｉ", 50}, {u"Ｊ", 49}, {u"Ｋ", 48},
    {u"Ｌ", 65}, {u"Ｍ", 64}, {u"Ｎ", 63}, {u"Ｏ", 71}, {u"Ｐ", 70}, {u"Ｑ", 69}, {u"Ｒ", 68}, {u"Ｓ", 67}, {u"Ｔ", 66},
    {u"Ｕ", 78}, {u"Ｖ", 79}, {u"Ｗ", 80}, {u"Ｘ", 72}, {u"Ｙ", 73}, {u"Ｚ", 74}, {u"，", 75}, {u"。", 76}, {u"！", 77},
}};

// In twips. Buttons are 15 wider than the pitch, so neighbours overlap slightly. The last row ends
// at 480 + 8 * 360 + 375 = 3735, exactly the panel's height.
constexpr int kGridPitch = 360;
constexpr int kGridTop = 480;
constexpr int kButtonSide = 375;

// Entries follow the key number, not the screen order: from left to right the keys are 1, 2 and 0.
struct EditKeyPlace {
    int left;
    int width;
};
// Command5(0) "退格←", (1) "前移<<", (2) "后移>>".
constexpr std::array<EditKeyPlace, 3> kEditKeyPlaces{{{1920, 1335}, {0, 855}, {960, 855}}};

} // namespace

// Searches by index because the table is in screen order. An index that is not in it gives a null
// string.
QString PaletteSymbol(int index) {
    for (const PaletteCell &cell : kGrid)
        if (cell.index == index)
            return QString::fromUtf16(cell.symbol);
    return {};
}

SymbolPalette::SymbolPalette(QWidget *parent) : GradientPanel(parent) {
    setObjectName(QStringLiteral("Picture1"));
    resize(TwipsSize(3300, 3735));

    for (int k = 0; k < 3; ++k) {
        auto *key = new QPushButton(texts::kEditKeys[k], this);
        key->setObjectName(QStringLiteral("Command5_%1").arg(k));
        key->setGeometry(TwipsRect(kEditKeyPlaces[k].left, 0, kEditKeyPlaces[k].width, 375));
        // Without focus of its own, a clicked key leaves the keyboard focus where it was.
        key->setFocusPolicy(Qt::NoFocus);
        connect(key, &QPushButton::clicked, this, [this, k] { emit editKeyClicked(k); });
        editKeys_[k] = key;
    }

    hint_ = new QLabel(texts::kHintPrefix, this);
    hint_->setObjectName(QStringLiteral("Label7"));
    hint_->setGeometry(TwipsRect(120, 120, 3015, 255));
    hint_->setFont(InterfaceFont(10.5, true));
    hint_->setAttribute(Qt::WA_TranslucentBackground);
    // The label lies in the same strip as the editing keys, so it stays hidden until
    // showEditKeys(false) swaps them.
    hint_->hide();

    for (int cell = 0; cell < kPaletteSymbolCount; ++cell) {
        const int index = kGrid[cell].index;
        auto *button = new QPushButton(QString::fromUtf16(kGrid[cell].symbol), this);
        button->setObjectName(QStringLiteral("Command4_%1").arg(index));
        button->setGeometry(
            TwipsRect(cell % 9 * kGridPitch, kGridTop + cell / 9 * kGridPitch, kButtonSide, kButtonSide));
        button->setFont(TextPictureFont());
        button->setFocusPolicy(Qt::NoFocus);
        // Without tracking, a button would get mouse moves only while a mouse button is held down.
        button->setMouseTracking(true);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, index] { emit symbolClicked(index); });
        symbols_[index] = button;
    }
}

void SymbolPalette::showEditKeys(bool show) {
    for (QPushButton *key : editKeys_)
        key->setVisible(show);
    hint_->setVisible(!show);
}

// symbols_ is ordered by symbol index, so i can be emitted directly. One hover may emit many
// times. The event is passed on, so the buttons still react to the mouse.
bool SymbolPalette::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        for (int i = 0; i < kPaletteSymbolCount; ++i)
            if (symbols_[i] == watched)
                emit symbolHovered(i);
    }
    return GradientPanel::eventFilter(watched, event);
}

} // namespace tavelin
