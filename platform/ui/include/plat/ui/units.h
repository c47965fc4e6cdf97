#pragma once
#include <plat/ui/export.h>
// Twips, pixels and points. A twip is 1/1440 inch; the screen's pixels per inch decide how many
// twips a pixel has (15 at 96 pixels per inch). Tests fix the resolution with setPixelsPerInch.
namespace plat::ui {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kPointsPerInch = 72.0;
// Pictures measure themselves in HiMetric: hundredths of a millimetre.
inline constexpr double kHimetricPerInch = 2540.0;

// The screen's pixels per inch in force: the one set, else the primary screen's logical
// resolution, else 96.
PLAT_UI_EXPORT double pixelsPerInch();
// Fixes the resolution (tests, or a user setting); 0 goes back to the screen's.
PLAT_UI_EXPORT void setPixelsPerInch(double ppi);

PLAT_UI_EXPORT double twipsPerPixel();
PLAT_UI_EXPORT double pixelsToTwips(double pixels);
PLAT_UI_EXPORT double twipsToPixels(double twips);
PLAT_UI_EXPORT double pointsToPixels(double points);
PLAT_UI_EXPORT double pixelsToPoints(double pixels);
// A length in pixels at `ppi` pixels per inch as whole HiMetric, rounded as the system rounds it
// (16 pixels at 96 ppi: 423; 32 at 120: 677); and back.
PLAT_UI_EXPORT int pixelsToHimetric(double pixels, double ppi);
PLAT_UI_EXPORT double himetricToPixels(double himetric, double ppi);
PLAT_UI_EXPORT double himetricToTwips(double himetric);

} // namespace plat::ui
