// A test-only component that takes pictures and windows from its caller and hands its own
// back: pictures travel by reference across the component runtime and are drawn inside it.
#include <plat/com/com.h>
#include <plat/ui/picture.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/window_handle.h>
#include <plat/ui/window_object.h>

using namespace plat;
using namespace plat::com;
using namespace plat::ui;

namespace {

const Guid CLSID_Canvas{"{5E0B7C3A-2F4D-4B8E-A1C9-7D3E6F2B9A51}"};
const VersionInfo kVersion{"OrmletPictureSample", 1, 0, 0, "Picture test component"};

class Canvas final : public Dispatch<Canvas> {
public:
    // Draws the picture at its own size on a box of the library's and answers the colour of the
    // box's pixel (x, y) as 0x00RRGGBB.
    int32_t Draw(const Variant& picture, int32_t x, int32_t y) {
        const PictureRef p = pictureFrom(picture);
        if (!p) plat::raise(err::InvalidPicture);
        box_.resize(64, 64);
        box_.setBorder(false);
        box_.setBackColor(0xFFFFFF);
        box_.cls();
        box_.paintPicture(*p, 0, 0);
        return int32_t(box_.image().pixel(x, y) & 0xFFFFFF);
    }
    Variant Picture() { return toVariant(picture_); }
    void setPicture(const Variant& picture) { picture_ = pictureFrom(picture); }
    // A picture made here: a bitmap of one colour (0x00RRGGBB).
    Variant MakeBitmap(int32_t width, int32_t height, int32_t rgb) {
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(QColor::fromRgb(QRgb(rgb)));
        return toVariant(Picture::fromImage(img));
    }
    // The handle of the window a caller passed as owner; 0 for none.
    int32_t OwnerOf(const Variant& owner) { return windowHandle(ownerWindow(owner)); }

    static const DispatchTable<Canvas>& dispatchTable() {
        static const auto t =
            DispatchTable<Canvas>()
                .method("Draw", &Canvas::Draw, {"Picture", opt("X", int32_t(0)), opt("Y", int32_t(0))})
                .get("Picture", &Canvas::Picture)
                .set("Picture", &Canvas::setPicture, {"value"})
                .method("MakeBitmap", &Canvas::MakeBitmap, {"Width", "Height", "Rgb"})
                .method("OwnerOf", &Canvas::OwnerOf, {"Owner"});
        return t;
    }

private:
    PictureBox box_;
    PictureRef picture_;
};

} // namespace

ORMLET_COMPONENT_LIBRARY(kVersion, coclass<Canvas>("Canvas", CLSID_Canvas))
