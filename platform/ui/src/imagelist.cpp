#include <plat/ui/imagelist.h>

namespace plat::ui {

ImageList::ImageList(QSize imageSize, QColor maskColor) : size_(imageSize), mask_(maskColor) {}

bool ImageList::add(const QString& key, const QImage& image) {
    if (key.isEmpty() || image.isNull()) return false;
    QImage img = image.convertToFormat(QImage::Format_ARGB32);
    if (img.size() != size_) img = img.scaled(size_, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (useMask_) {
        const QRgb mask = mask_.rgb() & 0xFFFFFF;
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((line[x] & 0xFFFFFF) == mask) line[x] = 0;
        }
    }
    if (!images_.contains(key)) keys_.append(key);
    images_.insert(key, QPixmap::fromImage(img));
    return true;
}

QIcon ImageList::icon(const QString& key) const {
    const QPixmap p = pixmap(key);
    return p.isNull() ? QIcon() : QIcon(p);
}

} // namespace plat::ui
