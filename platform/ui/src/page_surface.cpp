#include <plat/ui/page_surface.h>

#include "painting.h"

#include <QPaintDevice>

namespace plat::ui {

PageSurface::PageSurface(QPainter* painter) : painter_(painter) {
    setBackColor(0xFFFFFF);
    setForeColor(0);
}

// A painter keeps pointing at its device after end(), when the device may be gone: only an
// active painter's device is read.
const QPaintDevice* PageSurface::metricsDevice() const { return painter_->isActive() ? painter_->device() : nullptr; }

QSizeF PageSurface::deviceSize() const {
    const QPaintDevice* d = metricsDevice();
    return d ? QSizeF(d->width(), d->height()) : QSizeF();
}

double PageSurface::deviceDpi() const {
    const QPaintDevice* d = metricsDevice();
    return d ? d->logicalDpiY() : 96.0;
}

void PageSurface::deviceClear(const QColor&) {}
void PageSurface::deviceText(const TextCall& call) { detail::paintText(*painter_, call); }
void PageSurface::deviceLine(const LineCall& call) { detail::paintLine(*painter_, call); }
void PageSurface::devicePicture(const PictureCall& call) { detail::paintPicture(*painter_, call); }

} // namespace plat::ui
