#pragma once
// Where the about area sends its readers: the project's web site and mail address.

#include <QString>

namespace tavelin {

inline const QString kProjectWebAddress = QStringLiteral("https://github.com/tavelin-project/tavelin");
inline const QString kProjectMailAddress = QStringLiteral("tavelin-project@users.noreply.github.com");

} // namespace tavelin
