// Texts between the core and Qt: the core keeps UTF-8 std::string, Qt keeps
// QString. One pair of converters for every view, dialog and test.
#pragma once

#include <QString>

#include <string>

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

inline std::string S(const QString& s) {
    return s.toStdString();
}
