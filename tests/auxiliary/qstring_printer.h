#pragma once
// Lets GoogleTest print QStrings as text in its failure messages.
#include <QString>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out) {
    *out << '"' << text.toStdString() << '"';
}
