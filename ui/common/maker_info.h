#pragma once
// Who makes Tavelin and where its readers find us: the one place for the program's title, the maker's
// name, the studio, the project's web site (opened from the about area) and its mail address.

#include <QString>

namespace tavelin {

inline const QString kProgramTitle = QStringLiteral("Tavelin 汉字点阵工具");
inline const QString kStudioName = QStringLiteral("Tavelin 开源项目");

inline constexpr char kMakerNameUtf8[] = "Tavelin 开发组";
inline constexpr char kProjectWebAddressUtf8[] = "https://github.com/tavelin-project/tavelin";
inline constexpr char kProjectMailAddressUtf8[] = "tavelin-project@users.noreply.github.com";

inline const QString kMakerName = QString::fromUtf8(kMakerNameUtf8);
inline const QString kProjectWebAddress = QString::fromUtf8(kProjectWebAddressUtf8);
inline const QString kProjectMailAddress = QString::fromUtf8(kProjectMailAddressUtf8);

} // namespace tavelin
