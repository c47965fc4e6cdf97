#include <plat/ui/resources.h>

#include <QDir>
#include <QPixmap>

namespace plat::ui {
namespace {
QString g_root;

QString path(const QString& deliverable, const char* kind, int number) {
    return resourceRoot() + QLatin1Char('/') + deliverable + QLatin1Char('/') + QLatin1String(kind) + QLatin1Char('/') +
           QString::number(number);
}
} // namespace

QString resourceRoot() { return g_root.isEmpty() ? QStringLiteral(":/res") : g_root; }
void setResourceRoot(const QString& root) { g_root = root; }

QList<QImage> iconImages(const QString& deliverable, int number) {
    QList<QImage> images;
    const QDir dir(path(deliverable, "icon", number));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QImage img(dir.filePath(name));
        if (!img.isNull()) images << img;
    }
    return images;
}

QIcon resourceIcon(const QString& deliverable, int number) {
    QIcon icon;
    for (const QImage& img : iconImages(deliverable, number)) icon.addPixmap(QPixmap::fromImage(img));
    return icon;
}

QImage resourceImage(const QString& deliverable, const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1String(".."))) return {};
    return QImage(resourceRoot() + QLatin1Char('/') + deliverable + QLatin1Char('/') + name);
}

QImage resourceBitmap(const QString& deliverable, int number) { return QImage(path(deliverable, "bitmap", number)); }

bool hasResourceCursor(const QString& deliverable, int number) {
    return !QImage(path(deliverable, "cursor", number)).isNull();
}

QCursor resourceCursor(const QString& deliverable, int number) {
    const QImage img(path(deliverable, "cursor", number));
    if (img.isNull()) return QCursor();
    int x = 0, y = 0;
    const QStringList hot = img.text(QStringLiteral("HotSpot")).split(QLatin1Char(','));
    if (hot.size() == 2) {
        x = qBound(0, hot[0].trimmed().toInt(), img.width() - 1);
        y = qBound(0, hot[1].trimmed().toInt(), img.height() - 1);
    }
    return QCursor(QPixmap::fromImage(img), x, y);
}

} // namespace plat::ui
