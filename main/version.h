#pragma once
// The program's version information.
#include <plat/files/company.h>

#include <QString>

namespace ormlet {

inline constexpr char kProgramTitle[] = "Ormlet";
inline constexpr char kProgramDescription[] = "Ormlet Character Map";
inline constexpr int kVersionMajor = ORMLET_VERSION_MAJOR;
inline constexpr int kVersionMinor = ORMLET_VERSION_MINOR;
inline constexpr int kVersionRevision = ORMLET_VERSION_REVISION;
// The base name the build gives the program's file: the name the programs list and the update
// notices know the program by.
inline constexpr char kExecutableName[] = ORMLET_EXECUTABLE_NAME;

// "Version " and the version's three numbers joined by ".".
inline QString versionCaption() {
    return QStringLiteral("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

// The year the copyright and company lines start from.
inline constexpr int kFirstYear = 2026;
// A copyright or company line: `lead` and the first year, then "-" and `currentYear` when later.
inline QString yearsLine(const QString& lead, int currentYear) {
    QString line = lead + QString::number(kFirstYear);
    if (currentYear > kFirstYear) line += u'-' + QString::number(currentYear);
    return line;
}

// The company name of the version information: the folder the data folder lies in.
inline QString companyName() { return QString::fromLatin1(plat::kCompanyName); }

} // namespace ormlet
