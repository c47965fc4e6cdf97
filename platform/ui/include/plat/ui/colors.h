#pragma once
// Colours as the system's numbers: RGB values &HBBGGRR (red in the low byte) and OLE colours,
// whose high bit marks a system colour with its index in the low bits (&H80000005 is the window
// background). System colours come from one table that tests may change.
#include <QColor>
#include <cstdint>
#include <plat/ui/export.h>

class QWidget;

namespace plat::ui {

using OleColor = int32_t;

// Indexes of the system colour table.
namespace syscolor {
inline constexpr int ScrollBar = 0, Desktop = 1, ActiveCaption = 2, InactiveCaption = 3, Menu = 4, Window = 5,
                     WindowFrame = 6, MenuText = 7, WindowText = 8, CaptionText = 9, ActiveBorder = 10,
                     InactiveBorder = 11, AppWorkspace = 12, Highlight = 13, HighlightText = 14, ButtonFace = 15,
                     ButtonShadow = 16, GrayText = 17, ButtonText = 18, InactiveCaptionText = 19, ButtonHighlight = 20,
                     ButtonDarkShadow = 21, ButtonLight = 22, InfoText = 23, InfoBackground = 24, HotLight = 26,
                     GradientActiveCaption = 27, GradientInactiveCaption = 28, MenuHighlight = 29, MenuBar = 30;
inline constexpr int kCount = 31;
// The OLE colour that names a system colour.
constexpr OleColor ole(int index) { return OleColor(0x80000000u | uint32_t(index)); }
} // namespace syscolor

// The RGB value of a system colour; 0 for an index the table does not hold.
PLAT_UI_EXPORT uint32_t sysColor(int index);
// Replaces one colour of the table (tests, or following the desktop's palette).
PLAT_UI_EXPORT void setSysColor(int index, uint32_t rgb);
// Back to the default table (the Windows standard scheme).
PLAT_UI_EXPORT void resetSysColors();

// An OLE colour as RGB: a value of zero or more as it is, a system colour through the table
// (0 when its index is not in the table).
PLAT_UI_EXPORT uint32_t oleToRgb(OleColor color);

PLAT_UI_EXPORT QColor toQColor(OleColor color);
// The RGB value of a Qt colour (alpha dropped).
PLAT_UI_EXPORT uint32_t rgbOf(const QColor& color);

// Text and background colours of a control (label, text box, panel...).
PLAT_UI_EXPORT void setForeColor(QWidget* widget, OleColor color);
PLAT_UI_EXPORT void setBackColor(QWidget* widget, OleColor color);
PLAT_UI_EXPORT OleColor foreColor(const QWidget* widget);
PLAT_UI_EXPORT OleColor backColor(const QWidget* widget);

} // namespace plat::ui
