#pragma once
// The faces of the windows: a Song face for the text pictures, a CJK face for everything else.

#include <QFont>

namespace tavelin {

// "AR PL SungtiL GB" 10.5 pt: every GB2312 character, "■" and "□" included, is two spaces wide,
// so a picture keeps its columns whether clear pixels are characters or blanks.
inline const QString kPictureFontFamily = QStringLiteral("AR PL SungtiL GB");
inline constexpr double kPicturePointSize = 10.5;
inline const QString kInterfaceFontFamily = QStringLiteral("WenQuanYi Zen Hei");

QFont TextPictureFont();
QFont InterfaceFont(double pointSize = 9, bool bold = false);

} // namespace tavelin
