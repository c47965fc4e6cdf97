/*
 * ImageList keeps pictures of one fixed size in insertion order, reached by a 1-based number or by
 * an optional unique key. Every image passes through prepare on the way in, and byKey_ maps each
 * key to its 0-based index in entries_. add replaces the image of a key already present and
 * otherwise appends.
 */
#include <plat/ui/imagelist.h>

namespace plat::ui {

ImageList::ImageList(QSize imageSize, QColor maskColor) : size_(imageSize), mask_(maskColor) {}

QPixmap ImageList::prepare(const QImage& image) const {
    QImage img = image.convertToFormat(QImage::Format_ARGB32);
    // Any other size is stretched to the list's size by nearest pixel, without keeping the aspect
    // ratio.
    if (img.size() != size_) img = img.scaled(size_, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (useMask_) {
        // Only the RGB part is compared, so every pixel of the mask colour becomes fully
        // transparent whatever its alpha.
        const QRgb mask = mask_.rgb() & 0xFFFFFF;
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((line[x] & 0xFFFFFF) == mask) line[x] = 0;
        }
    }
    return QPixmap::fromImage(img);
}

bool ImageList::add(const QString& key, const QImage& image) {
    if (key.isEmpty() || image.isNull()) return false;
    if (const auto found = byKey_.constFind(key); found != byKey_.constEnd()) {
        entries_[size_t(*found)].pixmap = prepare(image);
        return true;
    }
    // append returns 0 on failure and otherwise the new entry's 1-based number.
    return append(image, key) != 0;
}

int ImageList::append(const QImage& image, const QString& key) {
    if (image.isNull() || (!key.isEmpty() && byKey_.contains(key))) return 0;
    // The stored index is 0-based: the first entry is stored as 0, while append returns 1 for it.
    if (!key.isEmpty()) byKey_.insert(key, int(entries_.size()));
    entries_.push_back({key, prepare(image)});
    return int(entries_.size());
}

QStringList ImageList::keys() const {
    QStringList keys;
    for (const Entry& e : entries_)
        if (!e.key.isEmpty()) keys << e.key;
    return keys;
}

QString ImageList::keyAt(int number) const {
    // number is 1-based, and anything outside 1 to count gives an empty string.
    return number >= 1 && number <= count() ? entries_[size_t(number - 1)].key : QString();
}

QPixmap ImageList::pixmap(const QString& key) const {
    const auto found = byKey_.constFind(key);
    return found == byKey_.constEnd() ? QPixmap() : entries_[size_t(*found)].pixmap;
}

QPixmap ImageList::pixmapAt(int number) const {
    return number >= 1 && number <= count() ? entries_[size_t(number - 1)].pixmap : QPixmap();
}

QIcon ImageList::icon(const QString& key) const {
    const QPixmap p = pixmap(key);
    return p.isNull() ? QIcon() : QIcon(p);
}

} // namespace plat::ui
