#pragma once
// A control that draws on its own surface: the drawing operations of Surface (twips, text,
// lines, pictures) on a kept image that the surface shows, so what was drawn stays when the
// window is uncovered. Its background is the back colour (opaque) or what lies beneath
// (transparent); the picture shows under the drawing and comes back with cls(); a transparent
// control with a mask picture shows, and takes the mouse, only where the mask picture's pixels
// are not the mask colour; the mouse icon is the surface's cursor.
//
//   class Link : public plat::ui::DrawingControl {
//       void draw() { cls(); setCurrentX(0); setCurrentY(0); print(caption_, false); }
//   };
#include <plat/ui/picture_ref.h>
#include <plat/ui/surface.h>
#include <plat/ui/user_control.h>

#include <QImage>
#include <plat/ui/export.h>

namespace plat::ui {

enum class BackStyle : int16_t { Transparent = 0, Opaque = 1 };

class PLAT_UI_EXPORT DrawingControl : public UserControl, public Surface {
public:
    ~DrawingControl() override;

    BackStyle backStyle() const { return backStyle_; }
    void setBackStyle(BackStyle style);
    // Shown at the top-left corner under all drawing, at its own size; null for none.
    const PictureRef& picture() const { return picture_; }
    void setPicture(const PictureRef& picture);
    const PictureRef& maskPicture() const { return maskPicture_; }
    void setMaskPicture(const PictureRef& picture);
    OleColor maskColor() const { return maskColor_; }
    void setMaskColor(OleColor color);
    // The cursor over the surface; null or an empty picture: the default arrow.
    const PictureRef& mouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const PictureRef& picture);
    // Wears a font for text (name, size and attributes).
    void setSurfaceFont(const QFont& font);

    // What the surface shows (transparent pixels where a transparent control shows what lies
    // beneath).
    const QImage& image() const;
    // Paints the kept image on the screen now.
    void refreshSurface();

protected:
    DrawingControl();

    QSizeF deviceSize() const override;
    double deviceDpi() const override;
    void deviceClear(const QColor& back) override;
    void deviceText(const TextCall& call) override;
    void deviceLine(const LineCall& call) override;
    void devicePicture(const PictureCall& call) override;
    void backColorChanged() override;
    void paintSurface(QPainter& painter) override;

private:
    void fitImage() const;
    void applyMask();
    QColor clearColor() const;

    mutable QImage image_;
    PictureRef picture_;
    PictureRef maskPicture_;
    PictureRef mouseIcon_;
    OleColor maskColor_ = OleColor(syscolor::ole(syscolor::ButtonFace));
    BackStyle backStyle_ = BackStyle::Opaque;
};

} // namespace plat::ui
