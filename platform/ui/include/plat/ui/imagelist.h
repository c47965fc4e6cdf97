#pragma once
// Images of one size kept under keys, for toolbar buttons and the like. Pixels of the mask
// colour are transparent.
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace plat::ui {

class ImageList {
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
    bool contains(const QString& key) const { return images_.contains(key); }
    int count() const { return int(keys_.size()); }
    QStringList keys() const { return keys_; }
    // The image with the mask colour made transparent; null for an unknown key.
    QPixmap pixmap(const QString& key) const { return images_.value(key); }
    QIcon icon(const QString& key) const;

private:
    QSize size_;
    QColor mask_;
    bool useMask_ = true;
    QHash<QString, QPixmap> images_;
    QStringList keys_;
};

} // namespace plat::ui
