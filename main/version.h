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

// The company name of the version information: the folder the data folder lies in.
inline QString companyName() { return QString::fromLatin1(plat::kCompanyName); }

} // namespace ormlet
