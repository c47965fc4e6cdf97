/*
 * Serves an icon group to hosts as kIconFileName in the program's folder, written from the
 * resources; the dispatch table exposes RequestProgramIcon by name.
 */
#include "cIcon.h"

#include "art/art.h"

#include <plat/files/files.h>
#include <plat/ui/ico.h>

bool WriteProgramIcon(int number, const QString& path) {
    const QList<QImage> images = art::iconGroup(number);
    // An empty group short-circuits, so no file is written or replaced.
    return !images.isEmpty() && plat::ui::writeIcoFile(path, images);
}

QString cIcon::RequestProgramIcon(int16_t piIndex101to105) {
    try {
        const QString path = plat::programFolder() + u'/' + kIconFileName;
        return WriteProgramIcon(piIndex101to105, path) ? path : QString();
    } catch (...) {
        return QString();
    }
}

const plat::com::DispatchTable<cIcon>& cIcon::dispatchTable() {
    static const auto t =
        plat::com::DispatchTable<cIcon>().get("RequestProgramIcon", &cIcon::RequestProgramIcon, {"piIndex101to105"});
    return t;
}
