/*
 * Reads a whole file and raises a platform error for a missing or unreadable path. It decodes the
 * bytes as UTF-8, or as Windows-1252 when they fail UTF-8 validation.
 */
#include "text_file.h"

#include <plat/base/cp1252.h>
#include <plat/base/error.h>

#include <QFile>
#include <QFileInfo>

namespace Pellora {

QString readTextFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) plat::raise(plat::err::FileNotFound);
    QFile file(path);
    // A folder exists but is not a file, so it raises the access error rather than not-found.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) plat::raise(plat::err::PathFileAccessError);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) plat::raise(plat::err::PathFileAccessError);
    if (bytes.isValidUtf8()) {
        if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
        return QString::fromUtf8(bytes);
    }
    return plat::cp1252::decode(bytes);
}

} // namespace Pellora
