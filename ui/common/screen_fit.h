#pragma once
// Dialog sizes that fit the screen they open on, however small or scaled it is.

#include <QSize>

class QWidget;

namespace tavelin {

// Resizes window to wanted, shrunk to the available area of its screen less room for the title bar and
// frame; the minimum size is kept within that area too.
void FitToScreen(QWidget &window, QSize wanted);

} // namespace tavelin
