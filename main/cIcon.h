#pragma once
// The automation class that hands out the program's icons as files.
#include <plat/com/com.h>

#include <QString>

inline constexpr plat::com::Guid CLSID_cIcon{"{8C1F4E2A-6B37-4D90-A5E1-3F7C2B9D0A42}"};

class cIcon final : public plat::com::Dispatch<cIcon> {
public:
    // The path of "Ormicon.ico" in the program's folder holding icon group `piIndex101to105`;
    // empty when it could not be written.
    QString RequestProgramIcon(int16_t piIndex101to105);

    static const plat::com::DispatchTable<cIcon>& dispatchTable();
};

// Writes every image of icon group `number` to `path` (replacing it); false when the program has
// no such icon or the file could not be written.
bool WriteProgramIcon(int number, const QString& path);

// The file name of the icons handed to hosts.
inline constexpr QLatin1String kIconFileName{"Ormicon.ico"};
