#pragma once
// The maker's programs list: an INI file with one section, "zvek_programs", whose keys are
// "IZVEKCCR" (the newest core components' version), each program's name (its newest version)
// and "view_" with the program's name (the same version in packed digits).
#include <QString>

namespace updateinfo {

inline constexpr char kProgramsListFileName[] = "zvek_programs.txt";
inline constexpr char kProgramsListSection[] = "zvek_programs";
inline constexpr char kCoreComponentsKey[] = "IZVEKCCR";
inline constexpr char kPackedVersionKeyPrefix[] = "view_";

// The programs list of the update-information folder, in whatever letter case it is stored.
QString programsListPath(const QString& updateInfoFolder);

// A value of the list's section as a 255-character buffer reads it: cut at its first NUL,
// else trimmed of blanks; defaultValue when the file or key is missing.
QString readProgramsListValue(const QString& path, const QString& key, const QString& defaultValue);

// The core-components version that the list at path records; 0 without the file, without the
// key, or when the value is not a number.
double ReadCoreComponentsVersion(const QString& path);

} // namespace updateinfo
