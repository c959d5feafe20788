#pragma once
// The floating panel of 81 full-width symbols, its three editing keys and its hint label.

#include <QLabel>
#include <QPushButton>
#include <array>

#include "gradient_painter.h"

namespace tavelin {

inline constexpr int kPaletteSymbolCount = 81;

// The symbol of palette button i (Command4(i)).
QString PaletteSymbol(int index);

class SymbolPalette : public GradientPanel {
    Q_OBJECT
public:
    explicit SymbolPalette(QWidget *parent);

    QPushButton *editKey(int index) const { return editKeys_[index]; }
    QLabel *hintLabel() const { return hint_; }

    // InsertSymbol mode shows the editing keys, PickDisplayChar mode the hint label.
    void showEditKeys(bool show);

signals:
    void symbolClicked(int index);
    void symbolHovered(int index);
    void editKeyClicked(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::array<QPushButton *, kPaletteSymbolCount> symbols_{};
    std::array<QPushButton *, 3> editKeys_{};
    QLabel *hint_ = nullptr;
};

} // namespace tavelin
