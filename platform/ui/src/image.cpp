/*
 * Image is a widget that shows a shared picture, either at the picture's own pixel size or
 * stretched over the widget, and turns mouse input into signals whose positions are in the
 * container's units. setPicture and setStretch both refit and repaint. fitToPicture resizes only
 * when not stretching and a non-empty picture is set, so a stretched image keeps the size it was
 * given. Positions go through containerUnits, which uses a PictureBox parent's scale when there is
 * one and otherwise converts pixels to twips.
 */
#include <plat/ui/image.h>
#include <plat/ui/input.h>
#include <plat/ui/picture.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/units.h>

#include <QMouseEvent>
#include <QPainter>

namespace plat::ui {

// The widget paints no background of its own, and paintEvent draws only the picture.
Image::Image(QWidget* container) : QWidget(container) { setAttribute(Qt::WA_NoSystemBackground); }

void Image::setPicture(const PictureRef& picture) {
    picture_ = picture;
    fitToPicture();
    update();
}

void Image::setStretch(bool on) {
    stretch_ = on;
    fitToPicture();
    update();
}

void Image::setMouseIcon(const PictureRef& picture) {
    mouseIcon_ = picture;
    if (picture && !picture->isEmpty())
        setCursor(picture->mousePointer());
    else
        unsetCursor();
}

void Image::fitToPicture() {
    if (stretch_ || !picture_ || picture_->isEmpty()) return;
    resize(picture_->pixelSize());
}

void Image::paintEvent(QPaintEvent*) {
    if (!picture_ || picture_->isEmpty()) return;
    QPainter p(this);
    // Smooth scaling is asked for only when stretching; at the picture's own size, pixels map one
    // to one.
    p.setRenderHint(QPainter::SmoothPixmapTransform, stretch_);
    if (stretch_)
        p.drawImage(rect(), picture_->image());
    else
        p.drawImage(0, 0, picture_->image());
}

QPointF Image::containerUnits(const QPointF& pixels) const {
    if (auto* box = qobject_cast<const PictureBox*>(parentWidget()))
        return QPointF(box->fromPixelsX(pixels.x()), box->fromPixelsY(pixels.y()));
    return QPointF(pixelsToTwips(pixels.x()), pixelsToTwips(pixels.y()));
}

void Image::mousePressEvent(QMouseEvent* e) {
    const QPointF p = containerUnits(e->position());
    emit mouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), p.x(), p.y());
}

void Image::mouseMoveEvent(QMouseEvent* e) {
    const QPointF p = containerUnits(e->position());
    emit mouseMove(buttonsCode(e->buttons()), shiftCode(e->modifiers()), p.x(), p.y());
}

void Image::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF p = containerUnits(e->position());
    emit mouseUp(buttonCode(e->button()), shiftCode(e->modifiers()), p.x(), p.y());
    // click fires only when the release lands inside the widget, so pressing and then dragging out
    // gives no click.
    if (rect().contains(e->position().toPoint())) emit click();
}

void Image::mouseDoubleClickEvent(QMouseEvent*) { emit dblClick(); }

} // namespace plat::ui
