#pragma once
// Drawing helpers that the library's windows share: system colours as RGB, the two-tone etched
// separator line, and the progress strip with its centred text.
#include <plat/ui/colors.h>

#include <QString>
#include <cstdint>

namespace plat::ui {
class PictureBox;
class Surface;
} // namespace plat::ui

namespace modPubs {

// An OLE colour as plain RGB: a system colour through the colour table (0 when the table has no
// such colour), any other value unchanged.
int32_t SysColorToRGB(const int32_t& colour);

// A horizontal line of `shadowColor` from x to x + length (the end pixel left out) over a line of
// `foreColor` one pixel lower and one pixel longer at each end's right; in the target's scale
// and draw mode. Draws nothing when x + length does not fit 16 bits.
void DrawEtchedLine(plat::ui::Surface& target, int16_t x, int16_t y, int16_t length, const int32_t& foreColor,
                    const int32_t& shadowColor);

// Redraws the whole strip: its text centred (when `text` is empty, value / 10 as "#0 Sec."), then
// a box from the left edge to `value` in the strip's scale, in not-xor, so that the bar inverts
// the background and the text under it turns white; shown at once. The caller sets the strip's
// scale width to the high bound first.
void DrawProgressBar(plat::ui::PictureBox& strip, int32_t value, int32_t highBound, const QString& text);

// "#0 Sec." of value / 10: rounded to the nearest whole number, halves away from zero.
QString secondsText(int32_t value);

} // namespace modPubs
