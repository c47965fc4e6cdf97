/*
 * Shows a drawing surface in a sunken-framed widget: clear, text, line and picture calls paint
 * into an off-screen image the size of the contents area, and paintEvent copies that image onto
 * the widget. fitImage runs before each use of the image, so after a resize or a border change the
 * drawing is carried over at the new size. Mouse positions become scale units measured from the
 * contents corner, and mouse, key and focus events are raised as signals.
 */
#include <plat/ui/input.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/units.h>

#include "painting.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace plat::ui {

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
    fitImage();
}

void PictureBox::setBorder(bool on) {
    setFrameStyle(on ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    fitImage();
    // The frame width changes the contents area, so scale listeners are told.
    emit scaleChanged();
}

bool PictureBox::hasBorder() const { return frameShape() != QFrame::NoFrame; }

void PictureBox::setPicture(const QImage& picture) {
    fitImage();
    picture_ = picture;
    QPainter p(&image_);
    p.drawImage(0, 0, picture_);
    update();
}

QSizeF PictureBox::deviceSize() const { return contentsRect().size(); }
double PictureBox::deviceDpi() const { return pixelsPerInch(); }

void PictureBox::deviceClear(const QColor& back) {
    fitImage();
    image_.fill(back);
    // The set picture is painted back over the fill, so a clear keeps it and drops only the
    // drawing done since.
    if (!picture_.isNull()) {
        QPainter p(&image_);
        p.drawImage(0, 0, picture_);
    }
    update();
}

void PictureBox::deviceText(const TextCall& call) {
    fitImage();
    {
        QPainter p(&image_);
        detail::paintText(p, call);
    }
    update();
}

void PictureBox::deviceLine(const LineCall& call) {
    fitImage();
    {
        QPainter p(&image_);
        detail::paintLine(p, call);
    }
    update();
}

void PictureBox::devicePicture(const PictureCall& call) {
    fitImage();
    {
        QPainter p(&image_);
        detail::paintPicture(p, call);
    }
    update();
}

void PictureBox::backColorChanged() { deviceClear(toQColor(backColor())); }

const QImage& PictureBox::image() const {
    fitImage();
    return image_;
}

void PictureBox::fitImage() const {
    // A widget smaller than its frame can give a negative contents size; it is clamped to zero.
    const QSize size = contentsRect().size().expandedTo(QSize(0, 0));
    if (image_.size() == size && !image_.isNull()) return;
    // The old drawing is copied at the top left over the back colour, so 100x50 grown to 120x50
    // keeps its 100 columns and gains 20 of back colour, while shrinking crops it.
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(toQColor(backColor()));
    QPainter p(&grown);
    // With no image yet, the set picture seeds the new one.
    if (image_.isNull())
        p.drawImage(0, 0, picture_);
    else
        p.drawImage(0, 0, image_);
    p.end();
    image_ = grown;
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    fitImage();
    QPainter p(this);
    p.drawImage(contentsRect().topLeft(), image_);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    fitImage();
    emit scaleChanged();
}

QPointF PictureBox::scalePos(const QPointF& widgetPos) const {
    return fromPixels(widgetPos - QPointF(contentsRect().topLeft()));
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    const QPointF p = scalePos(e->position());
    emit mouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), p.x(), p.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    const QPointF p = scalePos(e->position());
    emit mouseMove(buttonsCode(e->buttons()), shiftCode(e->modifiers()), p.x(), p.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF p = scalePos(e->position());
    emit mouseUp(buttonCode(e->button()), shiftCode(e->modifiers()), p.x(), p.y());
}

// The second press of a double click raises only the double click (no second mouse down).
void PictureBox::mouseDoubleClickEvent(QMouseEvent*) { emit dblClick(); }

void PictureBox::keyPressEvent(QKeyEvent* e) { emit keyDown(keyCode(e), shiftCode(e->modifiers())); }

void PictureBox::keyReleaseEvent(QKeyEvent* e) {
    // A held key repeats keyDown but raises keyUp once, on the real release.
    if (!e->isAutoRepeat()) emit keyUp(keyCode(e), shiftCode(e->modifiers()));
}

void PictureBox::focusInEvent(QFocusEvent* e) {
    QFrame::focusInEvent(e);
    emit gotFocus();
}

void PictureBox::focusOutEvent(QFocusEvent* e) {
    QFrame::focusOutEvent(e);
    emit lostFocus();
}

} // namespace plat::ui
