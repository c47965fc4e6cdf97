/*
 * Reads the main program's pictures from its resource tree under the "Ormlet" deliverable, each by
 * a fixed key or icon number, and converts them to the Qt type each caller needs. The splash
 * picture is built from icon group 102 through iconGroup. toolbarImages lists the toolbar folder,
 * and each button key is the file name as listed.
 */
#include "art/art.h"

#include <plat/ui/picture.h>
#include <plat/ui/resources.h>

#include <QDir>

namespace art {
namespace {
const QString kDeliverable = QStringLiteral("Ormlet");
constexpr int SplashIconNumber = 102;
} // namespace

QIcon programIcon() { return plat::ui::resourceIcon(kDeliverable, 101); }

QList<QImage> iconGroup(int number) { return plat::ui::iconImages(kDeliverable, number); }

plat::ui::PictureRef splashIconPicture() { return plat::ui::Picture::fromIcon(iconGroup(SplashIconNumber)); }

std::vector<std::pair<QString, QImage>> toolbarImages() {
    std::vector<std::pair<QString, QImage>> images;
    const QDir dir(plat::ui::resourceRoot() + QLatin1Char('/') + kDeliverable + QStringLiteral("/toolbar"));
    // Entries come sorted by name, so the returned list follows file-name order.
    for (const QString& key : dir.entryList(QDir::Files, QDir::Name)) {
        const QImage img = plat::ui::resourceImage(kDeliverable, QStringLiteral("toolbar/") + key);
        // A file that does not load as an image is skipped, so the list can be shorter than the
        // folder.
        if (!img.isNull()) images.emplace_back(key, img);
    }
    return images;
}

QPixmap hoverPanelIcon() {
    return QPixmap::fromImage(plat::ui::resourceImage(kDeliverable, QStringLiteral("panel/hover")));
}
QPixmap selectionPanelIcon() {
    return QPixmap::fromImage(plat::ui::resourceImage(kDeliverable, QStringLiteral("panel/selection")));
}
QImage dragMaskAnd() { return plat::ui::resourceImage(kDeliverable, QStringLiteral("mask/and")); }
QImage dragMaskXor() { return plat::ui::resourceImage(kDeliverable, QStringLiteral("mask/xor")); }

} // namespace art
