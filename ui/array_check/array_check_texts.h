#pragma once
// The reports and errors of "校验字模" in Chinese. The engine writes them in English for the command line;
// here each known line is said again in Chinese, and a line not known stays as it is.

#include <QString>

namespace tavelin {

// A report or error text of the array check, line by line.
QString ChineseArrayReport(const QString &english);

} // namespace tavelin
