#pragma once
// The faces of the windows: a Song face for the text pictures, a CJK face for everything else, and the
// Song and Hei faces the meter window asks for, with the faces of this machine that stand in for them.

#include <QFont>
#include <QStringList>

namespace tavelin {

// "AR PL SungtiL GB" 10.5 pt: every GB2312 character, "■" and "□" included, is two spaces wide,
// so a picture keeps its columns whether clear pixels are characters or blanks.
inline const QString kPictureFontFamily = QStringLiteral("AR PL SungtiL GB");
inline constexpr double kPicturePointSize = 10.5;
inline const QString kInterfaceFontFamily = QStringLiteral("WenQuanYi Zen Hei");

inline const QStringList kSongFaces{QStringLiteral("宋体"), QStringLiteral("SimSun"), kPictureFontFamily};
inline const QStringList kHeiFaces{QStringLiteral("黑体"), QStringLiteral("SimHei"), kInterfaceFontFamily};

QFont TextPictureFont();
QFont InterfaceFont(double pointSize = 9, bool bold = false);
QFont SongFont(double points, bool bold = false);
QFont HeiFont(double points, bool bold = false);

} // namespace tavelin
