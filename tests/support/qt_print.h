/*
 * Printers for QString and QStringList that GoogleTest uses in assertion messages; the list
 * printer reuses the string printer for each element.
 */
#pragma once
// Lets GoogleTest print Qt values readably in failure messages.
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    // A null string is printed differently from an empty one, which prints as "".
    if (s.isNull())
        *os << "(null QString)";
    else
        *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i) *os << ", ";
        PrintTo(list.at(i), os);
    }
    *os << '}';
}
