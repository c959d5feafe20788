/*
 * Opens the INI file anew for each read or write; the temporary QSettings writes pending changes
 * when destroyed, so Remember needs no sync().
 */
#include "dialog_settings.h"

namespace tavelin {

QSettings DialogSettingsFile() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tavelin"), QStringLiteral("dialogs"));
}

QVariant RememberedValue(const QString &key, const QVariant &fallback) {
    return DialogSettingsFile().value(key, fallback);
}

void Remember(const QString &key, const QVariant &value) {
    DialogSettingsFile().setValue(key, value);
}

} // namespace tavelin
