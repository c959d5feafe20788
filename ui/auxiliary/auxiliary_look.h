#pragma once
// What the scheme designer and the help window share in look and placement.

#include <QWidget>

namespace tavelin {

// A fixed-size modal window with a title and a close box, no minimise or maximise button.
void MakeFixedDialog(QWidget &window, QSize clientSize);

// Centres the window on the screen it is on.
void CentreOnScreen(QWidget &window);

} // namespace tavelin
