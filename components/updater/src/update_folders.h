#pragma once
// The two update folders as this thread's update checkers hold them.
#include <QString>

namespace Caddix {

struct UpdateFolders {
    QString update;            // "<appData>/zvek/Update/", with the trailing "/"; empty when unknown
    QString updateInformation; // "<appData>/zvek/Update Information"
};

// This thread's paths (every clsUniUpDater of a thread shares them).
UpdateFolders& updateFolders();

// Sets this thread's paths from the user's application-data folder and creates both folders
// (every missing level). Without the special-folder component the library's own folder serves
// as the update-information folder and there is no update folder.
void BuildUpdateFolders();

} // namespace Caddix
