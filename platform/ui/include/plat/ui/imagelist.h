#pragma once
// Images of one size, numbered from 1 in the order they were added and kept under keys where
// they have one, for toolbar buttons, icons and the like. Pixels of the mask colour are
// transparent. Keys are compared exactly, letter case included.
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <plat/ui/export.h>
#include <vector>

namespace plat::ui {

class PLAT_UI_EXPORT ImageList {
public:
    explicit ImageList(QSize imageSize = QSize(16, 16), QColor maskColor = QColor(192, 192, 192));

    QSize imageSize() const { return size_; }
    QColor maskColor() const { return mask_; }
    // Applies to images added afterwards.
    void setMaskColor(QColor color) { mask_ = color; }
    void setUseMaskColor(bool on) { useMask_ = on; }

    // Adds or replaces the image of a key; an image of another size is scaled to the list's size.
    // An empty key or a null image is refused (false).
    bool add(const QString& key, const QImage& image);
    // Adds an image at the end, with a key or none; answers its number, 0 when refused (a null
    // image, or a key another image has).
    int append(const QImage& image, const QString& key = QString());
    bool contains(const QString& key) const { return byKey_.contains(key); }
    int count() const { return int(entries_.size()); }
    // The keys of the images that have one, in image order.
    QStringList keys() const;
    // The key of image `number` (from 1); empty when it has none or there is no such image.
    QString keyAt(int number) const;
    // The image with the mask colour made transparent; null for an unknown key or a number
    // outside 1 to count().
    QPixmap pixmap(const QString& key) const;
    QPixmap pixmapAt(int number) const;
    QIcon icon(const QString& key) const;

private:
    struct Entry {
        QString key;
        QPixmap pixmap;
    };
    QPixmap prepare(const QImage& image) const;

    QSize size_;
    QColor mask_;
    bool useMask_ = true;
    std::vector<Entry> entries_;
    QHash<QString, int> byKey_; // key to index in entries_
};

} // namespace plat::ui
