// The programs-list reader: any bytes as the local "zvek_programs.txt", read as the update
// check and Company read it.
#include <updateinfo/programs_list.h>
#include <updateinfo/version_number.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so one temporary folder serves every run and each run rewrites the same file in it.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(updateinfo::kProgramsListFileName));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    updateinfo::ReadCoreComponentsVersion(path);
    // An empty name is tried as well; each value read, or the default "0", goes through both
    // version parsers.
    for (const char* name : {"Ormlet", "view_Ormlet", ""}) {
        const QString text = updateinfo::readProgramsListValue(path, QString::fromLatin1(name), QStringLiteral("0"));
        updateinfo::versionTextToLong(text);
        updateinfo::splitVersionText(text);
    }
    return 0;
}
