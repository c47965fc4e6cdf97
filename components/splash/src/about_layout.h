#pragma once
// The about box's size and separator rules, apart from its widgets: a long title widens the
// window, a long notice heightens it, and four etched lines lie at the design's places scaled by
// the pixel factor f (15 / the screen's twips per pixel).
#include <array>
#include <cstdint>

namespace Pellora::aboutLayout {

// Screen pixels beyond which the title widens and the notice heightens the window.
inline constexpr int WideTitlePixels = 400;
inline constexpr int TallNoticePixels = 55;

// The window's outer width and height in twips: as designed up to the limit, else the measure in
// twips plus the room the rest of the design needs.
double outerWidthTwips(double designedTwips, int titlePixels);
double outerHeightTwips(double designedTwips, int noticePixels);

struct EtchedLine {
    int16_t x, y, length;
};
// The lines under the title, under the company line, under the links and 8 pixels under the
// notice, for a client area `width` pixels wide; whole pixels, halves to even.
std::array<EtchedLine, 4> etchedLines(double f, int width, int noticeBottom);

} // namespace Pellora::aboutLayout
