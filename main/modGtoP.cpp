/*
 * Sets the program's data folder to the folder it runs from, and turns OLE colours into RGB by
 * looking up system colours by index.
 */
#include "modGtoP.h"

#include "globals.h"

#include <plat/files/files.h>
#include <plat/ui/colors.h>

void SetDataFolderToAppPath() {
    QString folder = plat::programFolder();
    if (folder.endsWith(u'/')) folder.chop(1); // the program lies in the root folder
    gDataFolder = folder;
}

int32_t SysColorToRGB(const int32_t& oleColor) {
    if (oleColor >= 0) return oleColor;
    try {
        // For example, 0x80000005 is negative, and its low 24 bits give system colour index 5.
        return int32_t(plat::ui::sysColor(int(uint32_t(oleColor) & 0xFFFFFFu)));
    } catch (...) {
        return 0;
    }
}
