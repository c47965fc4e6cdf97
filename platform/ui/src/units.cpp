/*
 * Converts between pixels, twips, points and himetric through one pixels-per-inch value. That
 * value is a fixed override when one is set, else the primary screen's logical vertical DPI, else
 * 96.
 */
#include <plat/ui/units.h>

#include <cmath>

#include <QGuiApplication>
#include <QScreen>

namespace plat::ui {
namespace {
// Zero means no override is set; only setPixelsPerInch changes it.
double g_fixedPpi = 0;
}

double pixelsPerInch() {
    if (g_fixedPpi > 0) return g_fixedPpi;
    // The primary screen is asked only inside a GUI application; a console application or no
    // application falls back to 96.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->logicalDotsPerInchY();
    return 96.0;
}

// A zero or negative value clears the override, so later calls ask the screen again.
void setPixelsPerInch(double ppi) { g_fixedPpi = ppi > 0 ? ppi : 0; }

double twipsPerPixel() { return kTwipsPerInch / pixelsPerInch(); }
double pixelsToTwips(double pixels) { return pixels * twipsPerPixel(); }
double twipsToPixels(double twips) { return twips / twipsPerPixel(); }
double pointsToPixels(double points) { return points * pixelsPerInch() / kPointsPerInch; }
double pixelsToPoints(double pixels) { return pixels * kPointsPerInch / pixelsPerInch(); }

// The himetric conversions take the ppi as an argument instead of using pixelsPerInch, and pixels
// to himetric rounds to the nearest whole unit.
int pixelsToHimetric(double pixels, double ppi) { return int(std::lround(pixels * kHimetricPerInch / ppi)); }
double himetricToPixels(double himetric, double ppi) { return himetric * ppi / kHimetricPerInch; }
double himetricToTwips(double himetric) { return himetric * kTwipsPerInch / kHimetricPerInch; }

} // namespace plat::ui
