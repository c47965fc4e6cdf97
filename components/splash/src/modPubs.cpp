/*
 * Converts OLE colours to plain RGB and draws the etched separator and the progress strip.
 * DrawEtchedLine measures one device pixel in the target's own scale, so it works in any scale
 * mode. DrawProgressBar clears and redraws the whole strip on each call, text first and then the
 * bar in not-xor. Drawing in that order is what lets the bar invert the text under it.
 */
#include "modPubs.h"

#include <plat/ui/picturebox.h>
#include <plat/ui/surface.h>

#include <cmath>
#include <limits>

namespace modPubs {

namespace {
constexpr uint32_t SystemColourIndex = 0x00FFFFFF;
}

int32_t SysColorToRGB(const int32_t& colour) {
    // A negative colour is a system colour whose low 24 bits index the platform's colour table;
    // any other value is already RGB.
    if (colour < 0) return int32_t(plat::ui::sysColor(int(uint32_t(colour) & SystemColourIndex)));
    return colour;
}

void DrawEtchedLine(plat::ui::Surface& target, int16_t x, int16_t y, int16_t length, const int32_t& foreColor,
                    const int32_t& shadowColor) {
    // One device pixel in the target's units. It makes the fill reach one pixel past the line's
    // end and one row below it.
    const double px = target.fromPixelsX(1);
    const double py = target.fromPixelsY(1);
    const int32_t right = int32_t(x) + int32_t(length);
    // The sum is taken in 32 bits, so an end outside the int16 range is caught here and nothing is
    // drawn.
    if (right < std::numeric_limits<int16_t>::min() || right > std::numeric_limits<int16_t>::max()) return;
    target.fillBox(x, y, right + px, y + py, foreColor);
    target.line(x, y, right, y, shadowColor);
}

// A value of 25 gives 2.5, which rounds to "3 Sec."; -25 gives "-3 Sec.".
QString secondsText(int32_t value) {
    // std::round rounds halves away from zero, as the pattern does.
    return QStringLiteral("%1 Sec.").arg(qint64(std::round(double(value) / 10.0)));
}

void DrawProgressBar(plat::ui::PictureBox& strip, int32_t value, int32_t /*highBound*/, const QString& text) {
    using namespace plat::ui;
    if (!strip.autoRedraw()) strip.setAutoRedraw(true);
    strip.cls();
    strip.setDrawMode(DrawMode::NotXorPen);
    const QString shown = text.isEmpty() ? secondsText(value) : text;
    strip.setCurrentX(strip.scaleWidth() / 2 - strip.textWidth(shown) / 2);
    strip.setCurrentY((strip.scaleHeight() - strip.textHeight(shown)) / 2);
    strip.print(shown);
    strip.fillBox(0, 0, value, strip.scaleHeight(), strip.foreColor());
    strip.refresh();
}

} // namespace modPubs
