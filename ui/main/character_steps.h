#pragma once
// Steps over whole characters of a text: a character outside the basic plane is two UTF-16 units.

#include <QString>

namespace tavelin {

// UTF-16 units of the whole character just before / after position pos of text.
inline int UnitsBefore(const QString &text, int pos) {
    return pos >= 2 && text[pos - 1].isLowSurrogate() && text[pos - 2].isHighSurrogate() ? 2 : 1;
}
inline int UnitsAfter(const QString &text, int pos) {
    return pos + 1 < text.size() && text[pos].isHighSurrogate() && text[pos + 1].isLowSurrogate() ? 2 : 1;
}

} // namespace tavelin
