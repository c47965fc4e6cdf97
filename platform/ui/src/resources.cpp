/*
 * Loads icons, bitmaps, cursors and images from a resource tree laid out as
 * root/deliverable/kind/id, where the root is the Qt resource path :/res until setResourceRoot
 * sets another. Identifiers are checked to be a single path part before any path is built, and
 * every loader returns a null or empty result when the check fails or the file cannot be read.
 */
#include <plat/ui/resources.h>

#include <QDir>
#include <QPixmap>

namespace plat::ui {
namespace {
QString g_root;

// A resource's identifier is one path part: a number, or a name without separators.
bool validId(const QString& id) {
    // Rejecting separators, "." and ".." keeps the path inside the kind's folder.
    return !id.isEmpty() && !id.contains(QLatin1Char('/')) && !id.contains(QLatin1Char('\\')) &&
           id != QLatin1String(".") && id != QLatin1String("..");
}

QString path(const QString& deliverable, const char* kind, const QString& id) {
    return resourceRoot() + QLatin1Char('/') + deliverable + QLatin1Char('/') + QLatin1String(kind) + QLatin1Char('/') +
           id;
}

QPoint hotSpotOf(const QImage& img) {
    int x = 0, y = 0;
    const QStringList hot = img.text(QStringLiteral("HotSpot")).split(QLatin1Char(','));
    if (hot.size() == 2) {
        // A missing or malformed HotSpot text gives (0, 0); numbers are clamped into the image, so
        // "40, 5" on a 32x32 image gives (31, 5).
        x = qBound(0, hot[0].trimmed().toInt(), img.width() - 1);
        y = qBound(0, hot[1].trimmed().toInt(), img.height() - 1);
    }
    return {x, y};
}
} // namespace

QString resourceRoot() { return g_root.isEmpty() ? QStringLiteral(":/res") : g_root; }
// An empty root brings back the default.
void setResourceRoot(const QString& root) { g_root = root; }

QList<QImage> iconImages(const QString& deliverable, const QString& id) {
    QList<QImage> images;
    if (!validId(id)) return images;
    const QDir dir(path(deliverable, "icon", id));
    // Each icon is a folder of images read in name order; unreadable files are skipped, so an icon
    // may come back with fewer images or none.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QImage img(dir.filePath(name));
        if (!img.isNull()) images << img;
    }
    return images;
}
QList<QImage> iconImages(const QString& deliverable, int number) {
    return iconImages(deliverable, QString::number(number));
}

QIcon resourceIcon(const QString& deliverable, int number) {
    QIcon icon;
    for (const QImage& img : iconImages(deliverable, number)) icon.addPixmap(QPixmap::fromImage(img));
    return icon;
}

QImage resourceImage(const QString& deliverable, const QString& name) {
    // Unlike identifiers, a name may hold separators to reach subfolders, but not "..".
    if (name.isEmpty() || name.contains(QLatin1String(".."))) return {};
    return QImage(resourceRoot() + QLatin1Char('/') + deliverable + QLatin1Char('/') + name);
}

QImage resourceBitmap(const QString& deliverable, const QString& id) {
    return validId(id) ? QImage(path(deliverable, "bitmap", id)) : QImage();
}
QImage resourceBitmap(const QString& deliverable, int number) {
    return resourceBitmap(deliverable, QString::number(number));
}

QImage resourceCursorImage(const QString& deliverable, const QString& id, QPoint* hotSpot) {
    const QImage img = validId(id) ? QImage(path(deliverable, "cursor", id)) : QImage();
    if (hotSpot) *hotSpot = img.isNull() ? QPoint() : hotSpotOf(img);
    return img;
}

bool hasResourceCursor(const QString& deliverable, int number) {
    return !resourceCursorImage(deliverable, QString::number(number)).isNull();
}

QCursor resourceCursor(const QString& deliverable, const QString& id) {
    QPoint hot;
    const QImage img = resourceCursorImage(deliverable, id, &hot);
    if (img.isNull()) return QCursor();
    return QCursor(QPixmap::fromImage(img), hot.x(), hot.y());
}
QCursor resourceCursor(const QString& deliverable, int number) {
    return resourceCursor(deliverable, QString::number(number));
}

} // namespace plat::ui
