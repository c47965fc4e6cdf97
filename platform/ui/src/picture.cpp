/*
 * Picture wraps an image, the sizes it came in and, for cursors, a hot spot; it is shared through
 * PictureRef and reached from scripts through a dispatch table. Factory functions build bitmaps,
 * icons and cursors from images, files or resources, and each constructed picture gets a fresh
 * handle and its size in himetric. loadPicture first tries the bytes as an icon or cursor file,
 * rewriting a cursor's type so Qt's ico reader accepts it, and otherwise falls back to Qt's
 * general image loading. pictureFrom, toVariant and holdsPicture convert between pictures and
 * Variants.
 */
#include <plat/base/error.h>
#include <plat/ui/picture.h>
#include <plat/ui/resources.h>
#include <plat/ui/units.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QtEndian>
#include <atomic>

namespace plat::ui {
namespace {

// The size an icon shows at, as the system's standard icon is.
constexpr int kStandardIcon = 32;

int32_t nextHandle() {
    // Even numbers well apart from the window handles, never 0.
    static std::atomic<int32_t> next{0x20010};
    // fetch_add returns the old value, so handles run 0x20010, 0x20012 and so on, always even.
    return next.fetch_add(2);
}

// Picks the image whose width and height together differ least from 32, and the first one wins a
// tie: 16×16 and 48×48 both score 32, so the earlier of the two is kept.
int nearestToStandard(const QList<QImage>& sizes) {
    int best = 0;
    for (int i = 1; i < sizes.size(); ++i) {
        const auto distance = [](const QImage& img) {
            return qAbs(img.width() - kStandardIcon) + qAbs(img.height() - kStandardIcon);
        };
        if (distance(sizes[i]) < distance(sizes[best])) best = i;
    }
    return best;
}

// The images of an icon or cursor file, and the first entry's hot spot for a cursor.
struct IconFile {
    QList<QImage> images;
    bool cursor = false;
    QPoint hotSpot;
};

constexpr int kDirSize = 6;
constexpr int kEntrySize = 16;
constexpr uint16_t kIconType = 1;
constexpr uint16_t kCursorType = 2;

// bytes is taken by value, so rewriting its type field leaves the caller's array unchanged.
std::optional<IconFile> readIconFile(QByteArray bytes) {
    // Needs at least the header and one entry.
    if (bytes.size() < kDirSize + kEntrySize) return std::nullopt;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const uint16_t reserved = qFromLittleEndian<uint16_t>(data);
    const uint16_t type = qFromLittleEndian<uint16_t>(data + 2);
    const uint16_t count = qFromLittleEndian<uint16_t>(data + 4);
    // A nonzero reserved field, another type or zero images means the bytes are not an icon file,
    // and loadPicture then tries other formats.
    if (reserved != 0 || (type != kIconType && type != kCursorType) || count == 0) return std::nullopt;
    IconFile file;
    file.cursor = type == kCursorType;
    if (file.cursor) {
        // A cursor's entry keeps the hot spot where an icon's keeps planes and bit count.
        file.hotSpot =
            QPoint(qFromLittleEndian<uint16_t>(data + kDirSize + 4), qFromLittleEndian<uint16_t>(data + kDirSize + 6));
        // The images are stored as an icon's are: read them as an icon.
        qToLittleEndian<uint16_t>(kIconType, bytes.data() + 2);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    for (int i = 0; i < count; ++i) {
        // Stops at the first failed jump and skips images that read as null, so fewer than count
        // images may come back.
        if (i > 0 && !reader.jumpToNextImage()) break;
        const QImage img = reader.read();
        if (!img.isNull()) file.images << img;
    }
    if (file.images.isEmpty()) return std::nullopt;
    const QSize first = file.images.first().size();
    // Clamps the hot spot inside the first image: (40, 5) on a 32×32 image becomes (31, 5); an
    // icon keeps (0, 0).
    file.hotSpot =
        QPoint(qBound(0, file.hotSpot.x(), first.width() - 1), qBound(0, file.hotSpot.y(), first.height() - 1));
    return file;
}

} // namespace

Picture::Picture() = default;
Picture::~Picture() = default;

Picture::Picture(PictureType type, const QImage& image, QList<QImage> sizes, bool cursor, QPoint hotSpot)
    : type_(type), handle_(nextHandle()), image_(image), sizes_(std::move(sizes)), cursor_(cursor), hotSpot_(hotSpot) {
    // Width and height are kept in himetric, from the pixel size at the current pixelsPerInch.
    const double ppi = pixelsPerInch();
    width_ = pixelsToHimetric(image_.width(), ppi);
    height_ = pixelsToHimetric(image_.height(), ppi);
}

PictureRef Picture::empty() { return std::make_shared<Picture>(); }

PictureRef Picture::fromImage(const QImage& image) {
    if (image.isNull()) return empty();
    // A bitmap's list of sizes holds just the image itself.
    return PictureRef(new Picture(PictureType::Bitmap, image, {image}, false, {}));
}

PictureRef Picture::fromIcon(const QList<QImage>& sizes) {
    QList<QImage> kept;
    for (const QImage& img : sizes)
        if (!img.isNull()) kept << img;
    if (kept.isEmpty()) return empty();
    // The shown image is the one nearest 32×32, while every kept size still goes into icon().
    const QImage shown = kept[nearestToStandard(kept)];
    return PictureRef(new Picture(PictureType::Icon, shown, kept, false, {}));
}

PictureRef Picture::fromCursor(const QImage& image, QPoint hotSpot) {
    if (image.isNull()) return empty();
    const QPoint hot(qBound(0, hotSpot.x(), image.width() - 1), qBound(0, hotSpot.y(), image.height() - 1));
    // A cursor is typed as Icon but flagged as a cursor, which makes hotSpot return the stored
    // point.
    return PictureRef(new Picture(PictureType::Icon, image, {image}, true, hot));
}

QIcon Picture::icon() const {
    QIcon icon;
    for (const QImage& img : sizes_) icon.addPixmap(QPixmap::fromImage(img));
    return icon;
}

QPoint Picture::hotSpot() const {
    if (cursor_) return hotSpot_;
    // Other pictures use the image centre: a 32×32 image gives (16, 16).
    return QPoint(image_.width() / 2, image_.height() / 2);
}

QCursor Picture::mousePointer() const {
    if (isEmpty()) return QCursor();
    const QPoint hot = hotSpot();
    return QCursor(QPixmap::fromImage(image_), hot.x(), hot.y());
}

// Built once, on first use, and shared by every Picture.
const com::DispatchTable<Picture>& Picture::dispatchTable() {
    static const auto table = com::DispatchTable<Picture>()
                                  .get("Handle", &Picture::Handle)
                                  .defaultMember()
                                  .get("Type", &Picture::Type)
                                  .get("Width", &Picture::Width)
                                  .get("Height", &Picture::Height)
                                  .get("hPal", &Picture::hPal);
    return table;
}

PictureRef pictureFrom(const Variant& value) {
    // Missing, Empty and Nothing all mean no picture and give null; any other non-object, or an
    // object that is not a Picture, raises TypeMismatch.
    if (value.isMissing() || value.isEmpty() || value.isNothing()) return nullptr;
    if (!value.isObject()) plat::raise(err::TypeMismatch);
    auto picture = std::dynamic_pointer_cast<Picture>(value.toObject());
    if (!picture) plat::raise(err::TypeMismatch);
    return picture;
}

Variant toVariant(const PictureRef& picture) { return picture ? Variant(ObjectRef(picture)) : Variant::nothing(); }

bool holdsPicture(const Variant& value) {
    // An empty picture counts as holding no picture.
    if (!value.isObject() || value.isNothing()) return false;
    auto picture = std::dynamic_pointer_cast<Picture>(value.toObject());
    return picture && !picture->isEmpty();
}

PictureRef loadPicture(const QString& path) {
    // An empty path gives an empty picture rather than an error.
    if (path.isEmpty()) return Picture::empty();
    QFile file(path);
    // A missing path, a directory or a file that cannot be opened all raise FileNotFound.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) plat::raise(err::FileNotFound);
    const QByteArray bytes = file.readAll();
    if (auto icon = readIconFile(bytes)) {
        if (icon->cursor) return Picture::fromCursor(icon->images.first(), icon->hotSpot);
        return Picture::fromIcon(icon->images);
    }
    QImage image;
    // Qt works out the format from the bytes, and data it cannot read raises InvalidPicture.
    if (!image.loadFromData(bytes)) plat::raise(err::InvalidPicture);
    return Picture::fromImage(image);
}

PictureRef loadResPicture(const QString& deliverable, const QString& name, ResourceKind kind) {
    PictureRef picture;
    switch (kind) {
    case ResourceKind::Bitmap: picture = Picture::fromImage(resourceBitmap(deliverable, name)); break;
    case ResourceKind::Icon: picture = Picture::fromIcon(iconImages(deliverable, name)); break;
    case ResourceKind::Cursor: {
        QPoint hot;
        const QImage img = resourceCursorImage(deliverable, name, &hot);
        picture = Picture::fromCursor(img, hot);
        break;
    }
    // Any other kind raises InvalidPropertyValue.
    default: plat::raise(err::InvalidPropertyValue);
    }
    // A resource that could not be found or decoded comes back empty and raises ResourceNotFound.
    if (picture->isEmpty()) plat::raise(err::ResourceNotFound);
    return picture;
}

PictureRef loadResPicture(const QString& deliverable, int number, ResourceKind kind) {
    // A numeric resource is looked up by its number written in decimal.
    return loadResPicture(deliverable, QString::number(number), kind);
}

} // namespace plat::ui
