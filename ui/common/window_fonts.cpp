#include "window_fonts.h"

namespace tavelin {

QFont TextPictureFont() {
    QFont font(kPictureFontFamily);
    font.setPointSizeF(kPicturePointSize);
    font.setStyleHint(QFont::Serif, QFont::NoFontMerging);
    return font;
}

QFont InterfaceFont(double pointSize, bool bold) {
    QFont font(kInterfaceFontFamily);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont SongFont(double points, bool bold) {
    QFont font;
    font.setFamilies(kSongFaces);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont HeiFont(double points, bool bold) {
    QFont font;
    font.setFamilies(kHeiFaces);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace tavelin
