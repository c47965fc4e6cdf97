/*
 * Computes the about box's outer size in twips and the places of its four separator lines in whole
 * pixels; only the title and notice measures can move the size away from the design.
 */
#include "about_layout.h"

#include <plat/ui/units.h>

#include <cmath>

namespace Pellora::aboutLayout {

namespace {

constexpr double TitleExtraTwips = 2520;
constexpr double NoticeExtraTwips = 3770;
constexpr double LineLeft = 78, LineRightMargin = 88, NoticeGap = 8;
constexpr std::array<double, 3> LineTops{64, 159, 190};

int16_t wholePixels(double pixels) { return int16_t(std::nearbyint(pixels)); }

} // namespace

double outerWidthTwips(double designedTwips, int titlePixels) {
    // A title of 400 pixels keeps the designed width, while 500 pixels at 15 twips per pixel give
    // 7500 + 2520 twips.
    return titlePixels > WideTitlePixels ? plat::ui::pixelsToTwips(titlePixels) + TitleExtraTwips : designedTwips;
}

double outerHeightTwips(double designedTwips, int noticePixels) {
    return noticePixels > TallNoticePixels ? plat::ui::pixelsToTwips(noticePixels) + NoticeExtraTwips : designedTwips;
}

std::array<EtchedLine, 4> etchedLines(double f, int width, int noticeBottom) {
    const int16_t x = wholePixels(LineLeft * f);
    // With f at 1.5 and a width of 400, x is 117 and the length is 268. The notice line's 8-pixel
    // gap is added unscaled.
    const int16_t length = wholePixels(width - LineRightMargin * f);
    return {EtchedLine{x, wholePixels(LineTops[0] * f), length}, EtchedLine{x, wholePixels(LineTops[1] * f), length},
            EtchedLine{x, wholePixels(LineTops[2] * f), length},
            EtchedLine{x, wholePixels(noticeBottom + NoticeGap), length}};
}

} // namespace Pellora::aboutLayout
