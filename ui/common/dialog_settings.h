#pragma once
// What the firmware dialogs remember between runs: the folder of each kind of save and each dialog's
// choices. The main window keeps its designed start state and stores nothing here.

#include <QSettings>
#include <QString>
#include <QVariant>

namespace tavelin {

// The settings file of the dialogs: an INI file in the user's configuration folder (tests point
// QSettings::setPath at a folder of their own).
QSettings DialogSettingsFile();

// One remembered value: key is "group/name"; fallback when nothing was stored.
QVariant RememberedValue(const QString &key, const QVariant &fallback = {});
void Remember(const QString &key, const QVariant &value);

} // namespace tavelin
