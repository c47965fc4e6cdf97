#pragma once
// The two update folders inside the company's folder of the user's application data, and file
// look-up in them without regard to letter case (callers name one file "ormlet.pci" and
// "Ormlet.pci").
#include <QString>

namespace updateinfo {

// "<appData>/<company>/Update Information", without a trailing "/".
QString updateInformationFolder(const QString& appDataFolder, const QString& companyName);
// "<appData>/<company>/Update/", with the trailing "/".
QString updateFolder(const QString& appDataFolder, const QString& companyName);

// The path of the file in the folder whose name equals fileName in every letter but case: the
// exact spelling when it exists, else the first such name in sorted order, else the folder
// joined with fileName as given. Null when fileName is empty, "." or "..", or holds a "/" or a
// NUL: such a name would leave the folder.
QString findInFolder(const QString& folder, const QString& fileName);

} // namespace updateinfo
