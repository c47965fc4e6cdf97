/*
 * Builds, writes and removes the session bus service file for one bus name. serviceFilePath places
 * the file under the data home, and serviceFileText renders the name, the quoted program and the
 * factory argument. Both writing and removing rebuild that same text, so removal deletes the file
 * only when it matches byte for byte.
 */
#include "service_file.h"

#include "launch.h"

#include <plat/files/atomic_file.h>
#include <plat/files/shell_folders.h>

#include <QDir>
#include <QFile>

namespace plat::rpc::detail {
namespace {

// A word of the Exec line, which the bus splits as a shell would: single quotes keep everything
// but a single quote, which is written '\''.
QString quoted(const QString& word) {
    // For the word it's, the quote becomes '\'' and the result is 'it'\''s': the first quote
    // closes, the escaped quote stands alone, and a new quote reopens.
    QString q = word;
    q.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

} // namespace

QString serviceFilePath(const QString& busName) {
    return xdgDataHome() + QStringLiteral("/dbus-1/services/") + busName + QStringLiteral(".service");
}

QString serviceFileText(const QString& busName, const QString& program) {
    return QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2 %3\n")
        .arg(busName, quoted(program), QLatin1String(kFactoryArgument));
}

bool writeServiceFile(const QString& busName, const QString& program, QString* error) {
    const QString path = serviceFilePath(busName);
    // mkpath creates every missing level of the folder, and it also succeeds when the folder
    // already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    const FileLock lock(path);
    if (!lock.isLocked() || !replaceFileContents(lock, serviceFileText(busName, program).toUtf8())) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

bool removeServiceFile(const QString& busName, const QString& program, QString* error) {
    const QString path = serviceFilePath(busName);
    QByteArray text;
    // A missing file counts as already removed, so removing twice succeeds.
    if (!QFile::exists(path)) return true;
    if (!readFileContents(path, text)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    if (QString::fromUtf8(text) != serviceFileText(busName, program)) return true;
    if (!QFile::remove(path)) {
        *error = QStringLiteral("cannot remove %1").arg(path);
        return false;
    }
    return true;
}

} // namespace plat::rpc::detail
