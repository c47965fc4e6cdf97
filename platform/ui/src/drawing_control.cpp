/*
 * Keeps a drawing control's output in an off-screen image the size of its surface widget, draws
 * text, lines and pictures into it, and copies it to the widget on paint. fitImage runs before
 * every drawing call and paint, so the image follows the surface size. Resizing keeps what was
 * drawn and fills new area with the clear colour. The back style chooses between the back colour
 * and transparency for clears, and together with the mask picture and mask colour it decides the
 * widget's mask.
 */
#include <plat/ui/drawing_control.h>
#include <plat/ui/picture.h>
#include <plat/ui/units.h>

#include "painting.h"

#include <QBitmap>
#include <QRegion>

namespace plat::ui {

DrawingControl::DrawingControl() {
    // The control paints every pixel itself, from the kept image.
    surface()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    // This makes the image match the surface from the start.
    fitImage();
}

DrawingControl::~DrawingControl() = default;

QColor DrawingControl::clearColor() const {
    return backStyle_ == BackStyle::Opaque ? toQColor(backColor()) : QColor(Qt::transparent);
}

// This is const yet replaces image_, because image() and paintSurface reach it from read paths.
// The old image is drawn at the top-left, so growing keeps the drawing and shrinking crops its
// right and bottom. For example, going from 100x50 to 120x60 keeps the old pixels and fills a
// 20-pixel strip at the right and a 10-pixel strip at the bottom with the clear colour.
void DrawingControl::fitImage() const {
    const QWidget* s = surface();
    // With no surface, the size is invalid, which counts as empty, so the image becomes null.
    const QSize size = s ? s->size().expandedTo(QSize(0, 0)) : QSize();
    if (image_.size() == size && !image_.isNull()) return;
    // A surface without area (an auto-sized control with no caption) has nothing to paint on.
    if (size.isEmpty()) {
        image_ = QImage();
        return;
    }
    QImage grown(size, QImage::Format_ARGB32_Premultiplied);
    grown.fill(clearColor());
    QPainter p(&grown);
    p.drawImage(0, 0, image_);
    p.end();
    image_ = grown;
}

const QImage& DrawingControl::image() const {
    fitImage();
    return image_;
}

void DrawingControl::refreshSurface() {
    if (QWidget* s = surface()) s->repaint();
}

QSizeF DrawingControl::deviceSize() const {
    const QWidget* s = surface();
    return s ? QSizeF(s->size()) : QSizeF();
}

double DrawingControl::deviceDpi() const { return pixelsPerInch(); }

void DrawingControl::deviceClear(const QColor& back) {
    fitImage();
    image_.fill(backStyle_ == BackStyle::Opaque ? back : QColor(Qt::transparent));
    // The picture is drawn at the top-left at its own size, converted from HIMETRIC units at the
    // screen's pixels per inch.
    if (picture_ && !picture_->isEmpty() && !image_.isNull()) {
        QPainter p(&image_);
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(himetricToPixels(picture_->width(), pixelsPerInch()),
                                                 himetricToPixels(picture_->height(), pixelsPerInch()))),
                    picture_->image());
    }
    // update schedules a later paint, whereas refreshSurface's repaint paints at once.
    if (QWidget* s = surface()) s->update();
}

void DrawingControl::deviceText(const TextCall& call) {
    fitImage();
    if (!image_.isNull()) {
        QPainter p(&image_);
        detail::paintText(p, call);
    }
    if (QWidget* s = surface()) s->update();
}

void DrawingControl::deviceLine(const LineCall& call) {
    fitImage();
    if (!image_.isNull()) {
        QPainter p(&image_);
        detail::paintLine(p, call);
    }
    if (QWidget* s = surface()) s->update();
}

void DrawingControl::devicePicture(const PictureCall& call) {
    fitImage();
    if (!image_.isNull()) {
        QPainter p(&image_);
        detail::paintPicture(p, call);
    }
    if (QWidget* s = surface()) s->update();
}

// A new back colour clears the drawing.
void DrawingControl::backColorChanged() { cls(); }

void DrawingControl::paintSurface(QPainter& painter) {
    fitImage();
    painter.drawImage(0, 0, image_);
}

void DrawingControl::setBackStyle(BackStyle style) {
    backStyle_ = style;
    // Auto-fill stays off in both styles because the image supplies the background. The drawing is
    // then cleared to the new style and the mask is redone, since only the transparent style uses
    // it.
    if (QWidget* s = surface()) s->setAutoFillBackground(false);
    cls();
    applyMask();
}

void DrawingControl::setPicture(const PictureRef& picture) {
    picture_ = picture;
    cls();
}

void DrawingControl::setMaskPicture(const PictureRef& picture) {
    maskPicture_ = picture;
    applyMask();
}

void DrawingControl::setMaskColor(OleColor color) {
    maskColor_ = color;
    applyMask();
}

void DrawingControl::applyMask() {
    QWidget* s = surface();
    if (!s) return;
    // In every other case the mask is removed, so the whole surface shows.
    if (backStyle_ != BackStyle::Transparent || !maskPicture_ || maskPicture_->isEmpty()) {
        s->clearMask();
        return;
    }
    // Where the mask picture has the mask colour, the control is neither drawn nor clicked.
    const QImage mask = maskPicture_->image().convertToFormat(QImage::Format_RGB32);
    const QRgb hole = toQColor(maskColor_).rgb();
    s->setMask(QRegion(QBitmap::fromImage(mask.createMaskFromColor(hole, Qt::MaskInColor))));
}

void DrawingControl::setMouseIcon(const PictureRef& picture) {
    mouseIcon_ = picture;
    QWidget* s = surface();
    if (!s) return;
    // A missing or empty picture restores the widget's inherited cursor.
    if (picture && !picture->isEmpty())
        s->setCursor(picture->mousePointer());
    else
        s->unsetCursor();
}

void DrawingControl::setSurfaceFont(const QFont& font) { setFontSpec(fontSpecOf(font)); }

} // namespace plat::ui
