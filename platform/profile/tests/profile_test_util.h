#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// Small helpers shared by the profile tests.
namespace profiletest {

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// nullptr stands for the null text.
inline QString text(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

// A list as the list readers give it: names each followed by a NUL.
inline QString nulList(std::initializer_list<const char*> names) {
    QString list;
    for (const char* name : names) list += QString::fromUtf8(name) + QChar(u'\0');
    return list;
}

} // namespace profiletest
