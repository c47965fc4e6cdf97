#pragma once
// The threads of this process, as the system lists them.
#include <QDir>
#include <QFile>

namespace soundtest {

inline int threadCount() {
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The threads of this process that go by `name` (as the system shows it, at most 15 characters).
inline int threadsNamed(const QByteArray& name) {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    int named = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task) + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name) ++named;
    }
    return named;
}

} // namespace soundtest
