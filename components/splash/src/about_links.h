#pragma once
// The box's links are Hoverel's link controls, made through the component runtime by their
// ProgID as any hosted control is, put on the window and loaded from the box's design values.
// What a link opens is the control's rule, whatever address the box was given: never a program,
// a "file:" address or an address with a control character; a refused one, or one that nothing
// on the desktop can open, raises the control's HyperError.
#include <Hoverel/HyperLink.h>

#include <plat/ui/property_bag.h>

#include <QWidget>
#include <memory>

namespace Pellora::aboutLinks {

using Link = std::shared_ptr<Hoverel::_HyperLink>;

// The colours every link of the box is designed with: at rest, under the mouse, while pressed.
inline constexpr int32_t NormalColor = 0x00FF0000;
inline constexpr int32_t HotColor = 0x00FF8080;
inline constexpr int32_t ActivatedColor = 0x008080FF;
// Their face and size, always underlined.
inline constexpr char FontFace[] = "Verdana";
inline constexpr double FontPoints = 8.25;

struct Design {
    int32_t protocol; // Hoverel::LP_NONE or Hoverel::LP_MAILTO
    bool bold;
    bool autoSize; // the text links follow their caption; the picture links keep their size
};

// The persisted properties of a link as the box designs it: no address, right-click copy, the
// colours and font above, no message box for an address that cannot be opened.
plat::ui::PropertyBag designBag(const Design& design);

// Creates a link control, puts it on `form` and loads `design` into it. Raises the runtime's
// error when the control cannot be created.
Link makeLink(QWidget* form, const Design& design);

// The widget the link draws on; error 91 when there is no link.
QWidget* surfaceOf(const Link& link);
// Opens the link as a left click on it would (RunOpenLink with button 1); error 91 without a link.
void activate(const Link& link);
// The link itself, for one step of a handler; error 91 when there is none, so the step is skipped.
Hoverel::_HyperLink& reach(const Link& link);

} // namespace Pellora::aboutLinks
