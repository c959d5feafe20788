#pragma once
// The program-wide values that the main window owns and passes to the windows that read them.

#include <QColor>

#include "font/twelve_to_sixteen.h"
#include "glyph_texts/text_picture.h"

namespace tavelin {

struct PictureAppearance {
    PictureSettings characters;  // display character, background character and switch
    QColor foreColor = Qt::black; // text colour of the picture boxes; the main window starts it from its own
    QColor backColor = Qt::white; // background colour of the picture boxes; likewise
};

struct ProgramSettings {
    Scheme scheme;                 // 12-to-16 placement, (2, 2) at start-up
    PictureAppearance picture;
};

} // namespace tavelin
