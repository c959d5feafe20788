/*
 * Builds the fonts of the windows from the face names and sizes in the header, keeping no state
 * between calls.
 */
#include "window_fonts.h"

namespace tavelin {

QFont TextPictureFont() {
    QFont font(kPictureFontFamily);
    font.setPointSizeF(kPicturePointSize);
    // NoFontMerging stops Qt from taking a missing glyph from another face, whose width could
    // shift the picture's columns.
    font.setStyleHint(QFont::Serif, QFont::NoFontMerging);
    return font;
}

QFont InterfaceFont(double pointSize, bool bold) {
    QFont font(kInterfaceFontFamily);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

namespace {

// The first of faces that exists, at points.
QFont FirstFaceOf(const QStringList &faces, double points, bool bold) {
    QFont font;
    font.setFamilies(faces);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

QFont SongFont(double points, bool bold) {
    return FirstFaceOf(kSongFaces, points, bold);
}

QFont HeiFont(double points, bool bold) {
    return FirstFaceOf(kHeiFaces, points, bold);
}

} // namespace tavelin
