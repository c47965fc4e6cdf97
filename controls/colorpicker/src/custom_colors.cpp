/*
 * Stores the colour dialog's 16 custom colours in an ini-style profile file, one section per host
 * program. locate picks the file and section, read fills each slot from its key or falls back to
 * the slot's grey-ramp colour, and write puts all 16 back as signed decimal text.
 */
#include "custom_colors.h"

#include <plat/base/error.h>
#include <plat/base/val.h>
#include <plat/base/variant.h>
#include <plat/files/company.h>
#include <plat/files/files.h>
#include <plat/files/shell_folders.h>
#include <plat/profile/profile.h>

namespace Tinctor {
namespace {

const QString kLibrarySection = QStringLiteral("Tinctor");

QString keyFor(int i) { return QStringLiteral("TNC") + QString::number(i); }

} // namespace

QString sectionForProgram(const QString& programPath) {
    // Example: "/opt/app/host.bin" gives "host"; a path without '/' is taken whole; a path ending
    // in '/' gives the "Tinctor" section.
    const QString name = programPath.mid(programPath.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty()) return kLibrarySection;
    const qsizetype point = name.lastIndexOf(QLatin1Char('.'));
    // A name whose only point is its first character, such as ".cfg", is kept whole.
    return point > 0 ? name.left(point) : name;
}

CustomColorFile CustomColorFile::locate() {
    CustomColorFile file;
    file.section = sectionForProgram(plat::programPath());
    const QString appData = plat::specialFolderLocation(plat::kCsidlAppData);
    if (!appData.isEmpty())
        file.folder = appData + QLatin1Char('/') + QLatin1String(plat::kCompanyName) + QLatin1Char('/');
    return file;
}

uint32_t storedColor(const QString& text, uint32_t fallback) {
    if (text.isEmpty()) return fallback;
    try {
        // Text the language reads as no number gives 0, which is black; a number beyond 32 bits
        // raises AutoError.
        const int32_t value = plat::Variant(plat::val(text)).toLong();
        return value >= 0 && value <= 0xFFFFFF ? uint32_t(value) : fallback;
    } catch (const plat::AutoError&) {
        return fallback; // beyond 32 bits
    }
}

CustomColors CustomColorFile::read() const {
    CustomColors colors{};
    const QString file = path();
    for (int i = 0; i < 16; ++i) {
        const uint32_t ramp = rampColor(i);
        QString text;
        // The ramp text is the default for a missing key, and an empty value also falls back to
        // the ramp in storedColor.
        plat::getPrivateProfileString(section, keyFor(i), QString::number(ramp), text, 255, file);
        colors[size_t(i)] = storedColor(text, ramp);
    }
    return colors;
}

void CustomColorFile::write(const CustomColors& colors) const {
    // chopped(1) drops the trailing '/' before creating the folder.
    if (!folder.isEmpty()) plat::createFolderPath(folder.chopped(1));
    const QString file = path();
    for (int i = 0; i < 16; ++i)
        plat::writePrivateProfileString(section, keyFor(i), QString::number(int32_t(colors[size_t(i)])), file);
}

} // namespace Tinctor
