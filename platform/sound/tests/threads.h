#pragma once
// The threads of this process, as the system lists them.
#include <QDir>

namespace soundtest {

inline int threadCount() {
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace soundtest
