#pragma once
// Picture objects: empty, or a bitmap, an icon or a cursor, as windows and controls show them and
// components hand them to each other. A picture is an automation object (members by name:
// Handle, the default member; Type; Width and Height in HiMetric; hPal), so it travels inside a
// Variant across the component runtime by reference: a host sets a window's icon with it, a
// library receives it and draws it. Pictures do not change once made; share them freely.
//
//   PictureRef icon = loadResPicture("Pellora", 102, ResourceKind::Icon);
//   PictureRef photo = loadPicture("/path/logo.png");          // BMP, ICO, CUR, PNG ...
//   box->paintPicture(*photo, 0, 0);                             // any Surface, at its own size
//   Variant v = toVariant(icon);  PictureRef back = pictureFrom(v);
//
// Loading raises the system's errors: 53 file not found, 481 invalid picture, 326 no such resource.
#include <plat/base/variant.h>
#include <plat/com/dispatch_table.h>
#include <plat/ui/picture_ref.h>

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <memory>
#include <plat/ui/export.h>

namespace plat::ui {

// The picture types as the system numbers them. A cursor is an icon with a hot spot.
enum class PictureType : int16_t { None = 0, Bitmap = 1, Icon = 3 };
// Resource kinds as a resource picture is asked for.
enum class ResourceKind : int16_t { Bitmap = 0, Icon = 1, Cursor = 2 };

class PLAT_UI_EXPORT Picture final : public com::Dispatch<Picture> {
public:
    // An empty picture (Handle 0, Type None, no size).
    Picture();
    ~Picture() override;

    static PictureRef empty();
    // A bitmap; a null image gives an empty picture.
    static PictureRef fromImage(const QImage& image);
    // An icon of one or more sizes; it shows (and measures) the size nearest to 32 x 32 pixels.
    static PictureRef fromIcon(const QList<QImage>& sizes);
    // A cursor: an icon whose hot spot, within the image, a mouse pointer made of it keeps.
    static PictureRef fromCursor(const QImage& image, QPoint hotSpot);

    bool isEmpty() const { return type_ == PictureType::None; }
    // A number of its own for every picture that is not empty, alike in every library; 0 when empty.
    int32_t handle() const { return handle_; }
    PictureType type() const { return type_; }
    bool isCursor() const { return cursor_; }
    // HiMetric, taken at the screen's pixels per inch when the picture was made.
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // The size of the image it shows, in pixels.
    QSize pixelSize() const { return image_.size(); }
    // What it shows (icons and cursors with their transparency); null when empty.
    const QImage& image() const { return image_; }
    // Every size of an icon (the one image of a bitmap or cursor); null when empty.
    QIcon icon() const;
    // A cursor's hot spot; the centre of any other picture.
    QPoint hotSpot() const;
    // A mouse pointer made of the picture (a custom mouse icon); the default arrow when empty.
    QCursor mousePointer() const;

    // Members by name.
    int32_t Handle() { return handle_; }
    int16_t Type() { return int16_t(type_); }
    int32_t Width() { return width_; }
    int32_t Height() { return height_; }
    int32_t hPal() { return 0; }
    static const com::DispatchTable<Picture>& dispatchTable();

private:
    Picture(PictureType type, const QImage& image, QList<QImage> sizes, bool cursor, QPoint hotSpot);

    PictureType type_ = PictureType::None;
    int32_t handle_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    QImage image_;
    QList<QImage> sizes_;
    bool cursor_ = false;
    QPoint hotSpot_;
};

// The picture a caller passed: the picture object, or null for Nothing, Empty or a missing
// argument. Any other value (a number, a text, another object) raises type mismatch (13).
PLAT_UI_EXPORT PictureRef pictureFrom(const Variant& value);
// A picture as a Variant: the object, or Nothing for null.
PLAT_UI_EXPORT Variant toVariant(const PictureRef& picture);
// Whether a value holds a picture that is not empty.
PLAT_UI_EXPORT bool holdsPicture(const Variant& value);

// A picture file: BMP, PNG, ICO (an icon, every size), CUR (a cursor with its hot spot), or any
// other format the image readers know. An empty path gives an empty picture.
PLAT_UI_EXPORT PictureRef loadPicture(const QString& path);
// A deliverable's resource (see <plat/ui/resources.h>) by number or name.
PLAT_UI_EXPORT PictureRef loadResPicture(const QString& deliverable, int number, ResourceKind kind);
PLAT_UI_EXPORT PictureRef loadResPicture(const QString& deliverable, const QString& name, ResourceKind kind);

} // namespace plat::ui
