#pragma once
// What the scheme designer and the help window share in look and placement.

#include <QFont>
#include <QWidget>

namespace tavelin {

// Text pictures and the help texts: a Song face in which every GB2312 character is exactly two
// ASCII characters wide, so "□"/"■" cells and labels line up.
QFont PictureFont();

// Labels and the topic tree.
QFont LabelFont();

// A fixed-size modal window with a title and a close box, no minimise or maximise button.
void MakeFixedDialog(QWidget &window, QSize clientSize);

// Centres the window on the screen it is on.
void CentreOnScreen(QWidget &window);

} // namespace tavelin
