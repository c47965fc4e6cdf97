#pragma once
// A surface that draws with a painter on its device, such as a printer page: the drawing area is
// the device's page at the device's resolution.
#include <plat/ui/export.h>
#include <plat/ui/surface.h>

class QPainter;

namespace plat::ui {

class PLAT_UI_EXPORT PageSurface : public Surface {
public:
    // The painter stays the caller's and must be active while the surface draws.
    explicit PageSurface(QPainter* painter);
    QPainter* painter() const { return painter_; }

protected:
    QSizeF deviceSize() const override;
    double deviceDpi() const override;
    // A page holds no kept image: clearing it draws nothing.
    void deviceClear(const QColor& back) override;
    void deviceText(const TextCall& call) override;
    void deviceLine(const LineCall& call) override;
    void devicePicture(const PictureCall& call) override;
    const QPaintDevice* metricsDevice() const override;

private:
    QPainter* painter_;
};

} // namespace plat::ui
