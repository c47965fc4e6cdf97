#include "update_folders.h"

#include "version.h"

#include <updateinfo/folders.h>

#include <Lodestra/clsSHGFP.h>
#include <Tamblin/clsFADA.h>

#include <plat/com/com.h>
#include <plat/files/files.h>

namespace Caddix {

UpdateFolders& updateFolders() {
    thread_local UpdateFolders folders;
    return folders;
}

void BuildUpdateFolders() {
    UpdateFolders& folders = updateFolders();
    QString own = plat::moduleFolder(reinterpret_cast<const void*>(&updateFolders));
    while (own.size() > 1 && own.endsWith(u'/')) own.chop(1);
    folders.updateInformation = own;
    try {
        // The special-folder object is held only while the paths are built.
        const auto shell = plat::com::createInstance<Lodestra::_clsSHGFP>(Lodestra::CLSID_clsSHGFP);
        const QString appData = shell->GetShFolderByCSIDL(Lodestra::CSIDL_APPDATA);
        folders.update = updateinfo::updateFolder(appData, caddixVersion().company);
        folders.updateInformation = updateinfo::updateInformationFolder(appData, caddixVersion().company);
    } catch (...) {
        // Without the component the library's own folder serves; there is no update folder.
    }
    try {
        const auto files = plat::com::globalInstance<Tamblin::_clsFADA>(Tamblin::CLSID_clsFADA);
        for (const QString& folder : {folders.update, folders.updateInformation}) {
            if (!folder.isEmpty() && !plat::isTrue(files->PathFileExists(folder))) files->TryToBuildPath(folder);
        }
    } catch (...) {
        // A folder that cannot be made fails the file steps that need it.
    }
}

} // namespace Caddix
