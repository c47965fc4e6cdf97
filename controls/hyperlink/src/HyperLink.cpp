/*
 * Implements a hyperlink control drawn on a surface widget. It shows a caption, or a picture, in
 * one of three colours set by hover and press state, and on a left click opens a target built from
 * the protocol, address, subject and body, or raises events instead. Qt mouse events enter through
 * surfaceEvent and are turned into button, shift and twip coordinates for mouseDown, mouseMove and
 * mouseUp. Those handlers keep the hot_, pressed_ and dragging_ flags and call SetLinkColors,
 * which repaints through DrawLink. With the fill-out option, a click goes through a clsMail that
 * shows a mail form and returns the edited subject and body before the link opens. Setters record
 * each change and mostly redraw; initProperties, readProperties and writeProperties persist values
 * against shared defaults, and dispatchTable exposes the members for late binding.
 */
#include <Hoverel/HyperLinkControl.h>

#include "clsMail.h"
#include "link_target.h"

#include <plat/base/error.h>
#include <plat/base/skip_on_failure.h>
#include <plat/ui/clipboard.h>
#include <plat/ui/dragdrop.h>
#include <plat/ui/input.h>
#include <plat/ui/messagebox.h>
#include <plat/ui/picture.h>
#include <plat/ui/property_bag.h>
#include <plat/ui/units.h>
#include <plat/ui/window_object.h>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>

namespace Hoverel {

using plat::ObjectRef;
using plat::Variant;
using plat::VBool;
namespace ui = plat::ui;

namespace {

// The three link colour defaults serve initProperties and are also the defaults given to the
// property bag on read and write, so all three uses change together when one is edited.
constexpr int32_t NewActivatedColor = 0xFF;
constexpr int32_t NewHotColor = 0xFF0000;
constexpr int32_t NewNormalColor = 0x800000;
// Default back colour passed to the bag; a new instance takes the container's ambient back colour
// instead.
constexpr int32_t SavedBackColor = ui::syscolor::ole(ui::syscolor::ButtonFace);
constexpr int32_t SavedMaskColor = 0xFFFFFF;
// Fore colour used while the control is disabled, whatever the hover or press state.
constexpr int32_t GreyText = ui::syscolor::ole(ui::syscolor::GrayText);
constexpr int32_t ShowNormal = 1;
// Initial surface size in twips, rounded to whole pixels in the constructor.
constexpr double NewWidthTwips = 3135;
constexpr double NewHeightTwips = 300;
// Compared against the int16 button codes that surfaceEvent derives from Qt buttons.
constexpr int16_t LeftButton = ui::button::Left;
constexpr int16_t RightButton = ui::button::Right;
const QString NewAddress = QStringLiteral("http://");
const QString OpenLinkErrorTitle = QStringLiteral("Open Link Error");
// Appended to every message that reportedStep shows.
const QString FillOutRoutine = QStringLiteral("ShowTheFillOutForm");

namespace key = persisted;

// The fill-out path's report: the error, then its next step runs.
template <class F>
void reportedStep(QWidget* owner, F&& f) {
    // The message box is itself guarded, so a box that fails to show cannot escape from the
    // report.
    auto report = [owner](int32_t number, const QString& description) {
        plat::skipOnFailure([&] {
            ui::msgBox(QStringLiteral("Error: %1\r\n%2\r\n").arg(number).arg(description) + FillOutRoutine,
                       ui::mb::OkOnly | ui::mb::Exclamation, QString(), owner);
        });
    };
    // Every exception is caught. AutoError keeps its own number and text, bad_alloc maps to
    // OutOfMemory, and anything else maps to InvalidCall, so the caller's next step always runs.
    try {
        f();
    } catch (const plat::AutoError& e) {
        report(e.number(), e.description());
    } catch (const std::bad_alloc&) {
        report(plat::err::OutOfMemory, plat::errorText(plat::err::OutOfMemory));
    } catch (...) {
        report(plat::err::InvalidCall, plat::errorText(plat::err::InvalidCall));
    }
}

// Raises Overflow outside the int16 range: 40000 raises, while 1 comes back as 1.
int16_t toInt16(int32_t value) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        plat::raise(plat::err::Overflow);
    return int16_t(value);
}

ui::PictureRef pictureOf(const ObjectRef& value) { return ui::pictureFrom(Variant(value)); }
ObjectRef objectOf(const ui::PictureRef& picture) { return picture; }
// A picture counts only if it exists and has a non-zero handle; DrawLink uses this to choose
// between picture sizing and text sizing.
bool present(const ui::PictureRef& picture) { return picture && picture->handle() != 0; }

} // namespace

// The cursor is built once, on the first call, through a function-local static and is shared by
// every instance. It is outlined in black over a transparent 32x32 image, and its hot spot (13,11)
// lies inside the finger rectangle (x 11–16, y 10–22) near its top.
ui::PictureRef HyperLink::handCursor() {
    static const ui::PictureRef hand = [] {
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        QPainterPath hand;
        hand.addRoundedRect(QRectF(11, 10, 5, 12), 2, 2); // the pointing finger, its tip at the hot spot
        hand.addRoundedRect(QRectF(16, 16, 4, 7), 2, 2);  // the folded fingers
        hand.addRoundedRect(QRectF(20, 17, 4, 7), 2, 2);
        hand.addRoundedRect(QRectF(24, 18, 3, 7), 1.5, 1.5);
        hand.addRoundedRect(QRectF(11, 20, 16, 10), 3, 3);                                              // the palm
        hand.addPolygon(QPolygonF{{QPointF(11, 21), QPointF(7, 18), QPointF(5, 20), QPointF(11, 28)}}); // the thumb
        // simplified() merges the overlapping rectangles and the thumb into one outline, so no
        // inner edges are stroked where the parts overlap.
        p.drawPath(hand.simplified());
        // The painter must finish before the image is handed on.
        p.end();
        return ui::Picture::fromCursor(image, QPoint(13, 11));
    }();
    return hand;
}

HyperLink::HyperLink() {
    QWidget* s = surface();
    // Tracking delivers MouseMove with no button held, which the hot-state changes in mouseMove
    // depend on.
    s->setMouseTracking(true);
    s->resize(int(std::lround(ui::twipsToPixels(NewWidthTwips))), int(std::lround(ui::twipsToPixels(NewHeightTwips))));
    // The drag source is parented to the surface, so Qt deletes it with the surface.
    drag_ = new ui::DragSource(s);
    // A drag offers only the Link effect and carries the bare address as text; it redraws with
    // pressed and dragging set while keeping the current hot state.
    QObject::connect(drag_, &ui::DragSource::started, drag_, [this](ui::DragData& data, int& allowed) {
        allowed = ui::effect::Link;
        data.setText(address_);
        plat::skipOnFailure([&] { SetLinkColors(hot_, true, true); });
    });
    // When the drag completes, all three flags are cleared and the link is redrawn.
    QObject::connect(drag_, &ui::DragSource::completed, drag_,
                     [this](int) { plat::skipOnFailure([&] { SetLinkColors(false, false, false); }); });
    // The base setter is called directly so that construction reports no property change.
    DrawingControl::setMouseIcon(handCursor());
    setForeColor(NewNormalColor);
    wearFont(ui::FontObject::create(s->font()));
}

// The font watcher captures this, so it must be removed before the object goes away; any mouse
// capture is released as well.
HyperLink::~HyperLink() {
    if (font_) font_->unwatch(fontWatch_);
    ui::releaseCapture(surface());
}

// Colours and drawing ------------------------------------------------------------------------------

void HyperLink::SetLinkColors(bool hot, bool pressed, bool dragging) {
    // Colour choice while enabled: hot and pressed gives the activated colour, hot alone gives the
    // hot colour, and not hot gives the normal colour even when pressed. Disabled always gives
    // GreyText.
    hot_ = hot;
    pressed_ = pressed;
    dragging_ = dragging;
    if (Enabled() == plat::kTrue)
        setForeColor(hot ? (pressed ? activatedColor_ : hotColor_) : normalColor_);
    else
        setForeColor(GreyText);
    DrawLink();
}

// Both sizes read 0 when there is no surface.
double HyperLink::widthTwips() const { return surface() ? fromPixelsX(surface()->width()) : 0; }
double HyperLink::heightTwips() const { return surface() ? fromPixelsY(surface()->height()) : 0; }

// Converts twips to pixels and rounds; with no surface it does nothing.
void HyperLink::sizeTo(double width, double height) {
    QWidget* s = surface();
    if (!s) return;
    const QSize before = s->size();
    s->resize(int(std::lround(ui::twipsToPixels(width))), int(std::lround(ui::twipsToPixels(height))));
    // A hidden surface hears of its new size only when shown; the control follows it at once.
    if (!s->isVisible() && s->size() != before) resized();
}

// Clears the surface, then places the caption. With a picture, the control takes the picture's
// size and the caption is centred. With AutoSize, the control fits the text and the caption sits
// at 0,0. Otherwise the caption is centred in the current size: a width of 3000 twips and a text
// width of 1000 give textX_ 1000, and text wider than the control gives a negative offset.
void HyperLink::DrawLink() {
    cls();
    const ui::PictureRef shown = picture();
    const double textW = textWidth(caption_), textH = textHeight(caption_);
    if (present(shown)) {
        // On a hidden surface, a size change here calls resized, which redraws once more with
        // every flag cleared; that nested call finds the size unchanged and stops.
        sizeTo(ui::himetricToTwips(shown->width()), ui::himetricToTwips(shown->height()));
        textX_ = float(widthTwips() / 2 - textW / 2);
        textY_ = float(heightTwips() / 2 - textH / 2);
    } else if (autoSize_ == plat::kTrue) {
        sizeTo(textW, textH);
        textX_ = textY_ = 0;
    } else {
        textX_ = float(widthTwips() / 2 - textW / 2);
        textY_ = float(heightTwips() / 2 - textH / 2);
    }
    // print draws at the current position, so this position must be set first.
    setCurrentX(textX_);
    setCurrentY(textY_);
    print(caption_);
}

void HyperLink::Refresh() { refreshSurface(); }

// Any resize drops hover and press state and repaints.
void HyperLink::resized() {
    plat::skipOnFailure([&] { SetLinkColors(false, false, false); });
}

// Activation ---------------------------------------------------------------------------------------

void HyperLink::RunOpenLink(int16_t& Button) { activate(Button); }

// Button is taken by reference to match RunOpenLink's late-bound parameter. With RunLinkInternal
// on, only the left button counts, and it raises three events but opens nothing. Otherwise the
// left button opens the link or the fill-out form between BeforeActivate and AfterActivate. Each
// step is guarded, so one that fails does not stop the next.
void HyperLink::activate(int16_t& button) {
    if (runInternal_ != 0) {
        if (button != LeftButton) return;
        plat::skipOnFailure([&] { raiseEvent(QStringLiteral("BeforeActivate")); });
        plat::skipOnFailure([&] { raiseEvent(QStringLiteral("RunInternal")); });
        plat::skipOnFailure([&] { raiseEvent(QStringLiteral("AfterActivate")); });
        return;
    }
    if (button == LeftButton) {
        plat::skipOnFailure([&] { raiseEvent(QStringLiteral("BeforeActivate")); });
        if (showFillOut_ != 0)
            plat::skipOnFailure([&] { ShowTheFillOutForm(); });
        else
            plat::skipOnFailure(
                [&] { ShellOpenLink(link::linkTarget(GetProtocolPrefix(), address_, subject_, body_)); });
        plat::skipOnFailure([&] { raiseEvent(QStringLiteral("AfterActivate")); });
        return;
    }
    // The right button copies only when LinkRightClickCopy is on; other buttons do nothing.
    if (button == RightButton && rightClickCopy_ != 0) {
        // The clipboard gets the prefix plus the address, while LinkCopied carries the address
        // alone.
        const QString text = GetProtocolPrefix() + address_;
        bool copied = false;
        plat::skipOnFailure([&] { ui::clipboard().clear(); });
        plat::skipOnFailure([&] {
            ui::clipboard().setText(text);
            // Only a clipboard that took the text has the link to paste.
            copied = ui::clipboard().hasText() && ui::clipboard().text() == text;
        });
        if (copied) plat::skipOnFailure([&] { raiseEvent(QStringLiteral("LinkCopied"), address_); });
    }
}

QString HyperLink::GetProtocolPrefix() const { return link::protocolPrefix(protocol_); }

// An exception from openTarget is treated as result 0, which shellSucceeded judges like any other
// returned code; failures go to ReportLinkError.
void HyperLink::ShellOpenLink(const QString& target) {
    int32_t result = 0;
    try {
        result = link::openTarget(target, protocol_);
    } catch (...) {
        result = 0;
    }
    if (!link::shellSucceeded(result)) ReportLinkError(link::shellErrorText(result));
}

// HyperError is always raised, while the message box appears only with LinkErrorsShown on, owned
// by the control's top-level window.
void HyperLink::ReportLinkError(const QString& text) {
    plat::skipOnFailure([&] { raiseEvent(QStringLiteral("HyperError"), text); });
    if (errorsShown_ == plat::kTrue)
        ui::msgBox(text, ui::mb::OkOnly | ui::mb::Exclamation, OpenLinkErrorTitle,
                   surface() ? surface()->window() : nullptr);
}

// Each step runs in reportedStep, so a failure is shown and the next step still runs. The parent
// form is handed to clsMail as f_pass_me, which FillOutMail uses to centre its window. The subject
// and body go in, and only a confirmed Send copies the edited values back through the setters, so
// they are recorded as property changes, before the fill-out target opens.
void HyperLink::ShowTheFillOutForm() {
    QWidget* owner = surface() ? surface()->window() : nullptr;
    auto mail = std::make_shared<clsMail>();
    reportedStep(owner, [&] {
        ObjectRef form = ui::windowObject(surface() ? surface()->parentWidget() : nullptr).toObject();
        mail->setf_pass_me(form);
    });
    reportedStep(owner, [&] { mail->setLinkSubject(subject_); });
    reportedStep(owner, [&] { mail->setLinkBody(body_); });
    // A form that failed confirmed nothing: it counts as Cancel.
    VBool sent = plat::kFalse;
    reportedStep(owner, [&] { sent = mail->FillOutMail(); });
    if (sent == plat::kTrue) {
        reportedStep(owner, [&] { setLinkSubject(mail->LinkSubject()); });
        reportedStep(owner, [&] { setLinkBody(mail->LinkBody()); });
        reportedStep(owner,
                     [&] { ShellOpenLink(link::fillOutTarget(GetProtocolPrefix(), address_, subject_, body_)); });
    }
    // Runs whether or not the mail was sent, so clsMail does not keep holding the form.
    reportedStep(owner, [&] {
        ObjectRef none;
        mail->setf_pass_me(none);
    });
}

// Mouse --------------------------------------------------------------------------------------------

void HyperLink::inject(bool down) {
    // Synthesises a press or release on the surface and flags it, so the mouseDown or mouseUp it
    // produces raises its event but changes no state.
    ui::injectButton(surface(), down);
    skipMouseEvent_ = true;
}

// Run on hide and on disable, so a control that cannot be seen or used keeps no capture, armed
// click or hot state.
void HyperLink::letGo() {
    ui::releaseCapture(surface());
    skipMouseEvent_ = false;
    clickArmed_ = false;
    hot_ = pressed_ = dragging_ = false;
}

bool HyperLink::surfaceEvent(QEvent* event) {
    // Press and release report the single button that changed, while a move reports every button
    // held; positions are converted to twips.
    auto mouse = [event](int16_t& button, int16_t& shift, float& x, float& y, bool held) {
        auto* e = static_cast<QMouseEvent*>(event);
        button = int16_t(held ? ui::buttonsCode(e->buttons()) : ui::buttonCode(e->button()));
        shift = int16_t(ui::shiftCode(e->modifiers()));
        x = float(ui::pixelsToTwips(e->position().x()));
        y = float(ui::pixelsToTwips(e->position().y()));
    };
    int16_t button = 0, shift = 0;
    float x = 0, y = 0;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        mouse(button, shift, x, y, false);
        // A Click needs a press on this surface followed by a release inside its bounds.
        clickArmed_ = true;
        mouseDown(button, shift, x, y);
        return true;
    case QEvent::MouseButtonRelease: {
        mouse(button, shift, x, y, false);
        const bool click =
            clickArmed_ && surface()->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        // The click is decided and disarmed before mouseUp, so any press injected during mouseUp
        // starts from a disarmed state.
        clickArmed_ = false;
        mouseUp(button, shift, x, y);
        if (click) plat::skipOnFailure([&] { raiseEvent(QStringLiteral("Click")); });
        return true;
    }
    // The double-click is not passed to mouseDown; a synthetic press is injected, which arrives
    // back as an ordinary MouseButtonPress.
    case QEvent::MouseButtonDblClick: doubleClick(); return true;
    case QEvent::MouseMove:
        mouse(button, shift, x, y, true);
        mouseMove(button, shift, x, y);
        return true;
    // Returning false leaves Show, Hide and enable changes to the surface's own handling as well.
    case QEvent::Show: plat::skipOnFailure([&] { SetLinkColors(false, false, false); }); return false;
    case QEvent::Hide: letGo(); return false;
    case QEvent::EnabledChange:
        if (!surface()->isEnabled()) letGo();
        return false;
    default: return false;
    }
}

// Crossing into the control sets hot and, unless pressed, injects a press; crossing out clears hot
// and injects a release. Otherwise, with no capture held and no drag running, any leftover flag is
// either repainted as it stands (ActiveVisited) or cleared. A drag starts once the left button,
// pressed here, moves farther than the system drag distance on either axis: with 60 twips and a
// press at (100,100), reaching (170,100) starts it.
void HyperLink::mouseMove(int16_t button, int16_t, float x, float y) {
    // Runs from the surface: nothing leaves it.
    try {
        // The bounds are half-open, so x equal to the width counts as outside.
        const bool inside = x >= 0 && y >= 0 && x < widthTwips() && y < heightTwips();
        if (inside && !hot_) {
            SetLinkColors(true, pressed_, dragging_);
            if (!pressed_) inject(true);
            return;
        }
        if (!inside && hot_) {
            SetLinkColors(false, pressed_, dragging_);
            if (!pressed_) inject(false);
            return;
        }
        if (!ui::captureHolder() && !dragging_ && (hot_ || pressed_)) {
            if (activeVisited_ != 0)
                DrawLink();
            else
                SetLinkColors(false, false, false);
        }
        if (button == LeftButton && pressed_ && !dragging_) {
            const double distance = ui::dragDistanceTwips();
            if (std::abs(x - pressX_) > distance || std::abs(y - pressY_) > distance) startDrag();
        }
    } catch (...) {}
}

// MouseDown goes out first with its arguments by reference, so a handler may change button, shift
// or position, and the changed values are what the rest uses. An injected press stops after the
// event. A real press records the drag origin, and a left press marks the link pressed.
void HyperLink::mouseDown(int16_t button, int16_t shift, float x, float y) {
    plat::skipOnFailure([&] {
        raiseEvent(QStringLiteral("MouseDown"), plat::com::byRef(button), plat::com::byRef(shift), plat::com::byRef(x),
                   plat::com::byRef(y));
    });
    if (skipMouseEvent_) {
        skipMouseEvent_ = false;
        return;
    }
    pressX_ = x;
    pressY_ = y;
    if (button == LeftButton) plat::skipOnFailure([&] { SetLinkColors(hot_, true, false); });
}

// As in mouseDown, the event comes first and an injected release stops after it. A real release
// injects a release, activates if the pointer is still over the link, and then, unless
// ActiveVisited is on, resets the colours.
void HyperLink::mouseUp(int16_t button, int16_t shift, float x, float y) {
    plat::skipOnFailure([&] {
        raiseEvent(QStringLiteral("MouseUp"), plat::com::byRef(button), plat::com::byRef(shift), plat::com::byRef(x),
                   plat::com::byRef(y));
    });
    if (skipMouseEvent_) {
        skipMouseEvent_ = false;
        return;
    }
    inject(false);
    // Like RunOpenLink, a failing step is passed over and the next one runs.
    if (hot_) activate(button);
    if (activeVisited_ == 0) plat::skipOnFailure([&] { SetLinkColors(false, false, false); });
}

void HyperLink::doubleClick() { ui::injectButton(surface(), true); }

// Without a surface there is nothing to drag from.
void HyperLink::startDrag() {
    QWidget* s = surface();
    if (!s) return;
    drag_->drag(s);
}

// Properties ---------------------------------------------------------------------------------------

void HyperLink::setLinkActivatedColor(int32_t value) {
    // Like most setters below, this records the change and redraws with every flag cleared.
    activatedColor_ = value;
    propertyChanged(key::LinkActivatedColor);
    SetLinkColors(false, false, false);
}

void HyperLink::setLinkActiveVisited(VBool value) {
    activeVisited_ = value;
    propertyChanged(key::LinkActiveVisited);
    SetLinkColors(false, false, false);
}

void HyperLink::setLinkHotColor(int32_t value) {
    hotColor_ = value;
    propertyChanged(key::LinkHotColor);
    SetLinkColors(false, false, false);
}

void HyperLink::setLinkNormalColor(int32_t value) {
    normalColor_ = value;
    propertyChanged(key::LinkNormalColor);
    setForeColor(value);
    SetLinkColors(false, false, false);
}

void HyperLink::setBackColor(int32_t value) {
    Surface::setBackColor(value);
    propertyChanged(key::BackColor);
    SetLinkColors(false, false, false);
}

// Only stored and persisted; no redraw follows, since nothing drawn depends on it.
void HyperLink::setLinkOpenStyle(int32_t value) {
    openStyle_ = value;
    propertyChanged(key::LinkOpenStyle);
}

// No redraw, because the caption, not the address, is what is drawn.
void HyperLink::setLinkAddress(const QString& value) {
    address_ = value;
    propertyChanged(key::LinkAddress);
}

void HyperLink::setRunLinkInternal(VBool value) {
    runInternal_ = value;
    propertyChanged(key::RunLinkInternal);
}

void HyperLink::setLinkRightClickCopy(VBool value) {
    rightClickCopy_ = value;
    propertyChanged(key::LinkRightClickCopy);
}

void HyperLink::setLinkCaption(const QString& value) {
    caption_ = value;
    propertyChanged(key::LinkCaption);
    SetLinkColors(false, false, false);
}

// Only turning AutoSize on resizes; turning it off keeps the current size.
void HyperLink::setAutoSize(VBool value) {
    autoSize_ = value;
    propertyChanged(key::AutoSize);
    if (value == plat::kTrue) sizeTo(textWidth(caption_), textHeight(caption_));
}

ObjectRef HyperLink::MouseIcon() { return objectOf(mouseIcon()); }

void HyperLink::setMouseIcon(ObjectRef& value) {
    DrawingControl::setMouseIcon(pictureOf(value));
    propertyChanged(key::MouseIcon);
}

// Reads false when there is no surface.
VBool HyperLink::Enabled() { return plat::vbool(surface() && surface()->isEnabled()); }

void HyperLink::setEnabled(VBool value) {
    if (QWidget* s = surface()) s->setEnabled(value == plat::kTrue);
    propertyChanged(key::Enabled);
    SetLinkColors(false, false, false);
}

// Swaps the watched font. Later edits to the font object re-apply it to the surface and redraw,
// and the old object's watcher is removed so it no longer reaches this control.
void HyperLink::wearFont(std::shared_ptr<ui::FontObject> font) {
    if (font_) font_->unwatch(fontWatch_);
    font_ = std::move(font);
    fontWatch_ = font_->watch([this] {
        setSurfaceFont(font_->font());
        plat::skipOnFailure([&] { SetLinkColors(false, false, false); });
    });
    setSurfaceFont(font_->font());
}

void HyperLink::setFont(ObjectRef& value) {
    wearFont(ui::asFontObject(value));
    propertyChanged(key::Font);
    SetLinkColors(false, false, false);
}

void HyperLink::setLinkProtocolType(int32_t value) {
    protocol_ = value;
    propertyChanged(key::LinkProtocolType);
}

void HyperLink::setLinkErrorsShown(VBool value) {
    errorsShown_ = value;
    propertyChanged(key::LinkErrorsShown);
}

void HyperLink::setLinkShowFillOut(VBool value) {
    showFillOut_ = value;
    propertyChanged(key::LinkShowFillOut);
}

void HyperLink::setLinkSubject(const QString& value) {
    subject_ = value;
    propertyChanged(key::LinkSubject);
}

void HyperLink::setLinkBody(const QString& value) {
    body_ = value;
    propertyChanged(key::LinkBody);
}

void HyperLink::setMaskColor(int32_t value) {
    DrawingControl::setMaskColor(value);
    propertyChanged(key::MaskColor);
    SetLinkColors(false, false, false);
}

ObjectRef HyperLink::MaskPicture() { return objectOf(maskPicture()); }

void HyperLink::setMaskPicture(ObjectRef& value) {
    DrawingControl::setMaskPicture(pictureOf(value));
    propertyChanged(key::MaskPicture);
}

ObjectRef HyperLink::Picture() { return objectOf(picture()); }

void HyperLink::setPicture(ObjectRef& value) {
    DrawingControl::setPicture(pictureOf(value));
    propertyChanged(key::Picture);
    SetLinkColors(false, false, false);
}

// toInt16 raises Overflow first, then anything but Transparent or Opaque raises
// InvalidPropertyValue: 70000 gives Overflow and 2 gives InvalidPropertyValue.
void HyperLink::setBackStyle(int32_t value) {
    const int16_t style = toInt16(value);
    if (style != Transparent && style != Opaque) plat::raise(plat::err::InvalidPropertyValue);
    DrawingControl::setBackStyle(ui::BackStyle(style));
    propertyChanged(key::BackStyle);
}

// Lifecycle ----------------------------------------------------------------------------------------

void HyperLink::initProperties() {
    // A new instance takes its back colour and font from the container's ambient values; the rest
    // come from the defaults above.
    setBackColor(ambientBackColor());
    activatedColor_ = NewActivatedColor;
    hotColor_ = NewHotColor;
    normalColor_ = NewNormalColor;
    setForeColor(NewNormalColor);
    wearFont(ui::FontObject::create(ambientFont()));
    activeVisited_ = plat::kFalse;
    openStyle_ = ShowNormal;
    address_ = NewAddress;
    runInternal_ = plat::kFalse;
    rightClickCopy_ = plat::kFalse;
    autoSize_ = plat::kFalse;
    caption_ = QStringLiteral("");
    SetLinkColors(false, false, false);
    errorsShown_ = plat::kFalse;
    showFillOut_ = plat::kFalse;
    subject_ = body_ = QStringLiteral("");
    protocol_ = LP_NONE;
}

void HyperLink::readProperties(const ui::PropertyBag& bag) {
    // Each entry is applied on its own: one that cannot be read or applied keeps its default and
    // leaves the others loading.
    auto read = [&bag](const QString& name, const Variant& def) { return bag.readProperty(name, def); };
    plat::skipOnFailure([&] {
        // Entries are read in this order, and the picture comes last among the redrawing setters,
        // so the final redraw sees the loaded caption, AutoSize and font.
        ObjectRef icon = read(key::MouseIcon, Variant::nothing()).toObject();
        setMouseIcon(icon);
    });
    plat::skipOnFailure([&] { activatedColor_ = read(key::LinkActivatedColor, Variant(NewActivatedColor)).toLong(); });
    plat::skipOnFailure([&] { hotColor_ = read(key::LinkHotColor, Variant(NewHotColor)).toLong(); });
    plat::skipOnFailure([&] {
        normalColor_ = read(key::LinkNormalColor, Variant(NewNormalColor)).toLong();
        setForeColor(normalColor_);
    });
    // The base setter is used here, so loading neither reports a change nor redraws.
    plat::skipOnFailure([&] { Surface::setBackColor(read(key::BackColor, Variant(SavedBackColor)).toLong()); });
    plat::skipOnFailure([&] { activeVisited_ = read(key::LinkActiveVisited, Variant(false)).toBool(); });
    plat::skipOnFailure([&] { openStyle_ = read(key::LinkOpenStyle, Variant(ShowNormal)).toLong(); });
    plat::skipOnFailure([&] { address_ = read(key::LinkAddress, Variant(NewAddress)).toString(); });
    plat::skipOnFailure([&] { runInternal_ = read(key::RunLinkInternal, Variant(false)).toBool(); });
    plat::skipOnFailure([&] { rightClickCopy_ = read(key::LinkRightClickCopy, Variant(false)).toBool(); });
    plat::skipOnFailure([&] { caption_ = read(key::LinkCaption, Variant(QStringLiteral(""))).toString(); });
    plat::skipOnFailure([&] { autoSize_ = read(key::AutoSize, Variant(false)).toBool(); });
    plat::skipOnFailure([&] { surface()->setEnabled(read(key::Enabled, Variant(true)).toBool() == plat::kTrue); });
    plat::skipOnFailure([&] {
        // The ambient font is the default, matching what writeProperties compares against.
        const Variant ambient(ObjectRef(ui::FontObject::create(ambientFont())));
        wearFont(ui::asFontObject(read(key::Font, ambient).toObject()));
    });
    plat::skipOnFailure([&] { protocol_ = read(key::LinkProtocolType, Variant(int32_t(LP_NONE))).toLong(); });
    plat::skipOnFailure([&] { errorsShown_ = read(key::LinkErrorsShown, Variant(false)).toBool(); });
    plat::skipOnFailure([&] { showFillOut_ = read(key::LinkShowFillOut, Variant(false)).toBool(); });
    plat::skipOnFailure([&] { subject_ = read(key::LinkSubject, Variant(QStringLiteral(""))).toString(); });
    plat::skipOnFailure([&] { body_ = read(key::LinkBody, Variant(QStringLiteral(""))).toString(); });
    plat::skipOnFailure([&] { DrawingControl::setMaskColor(read(key::MaskColor, Variant(SavedMaskColor)).toLong()); });
    plat::skipOnFailure([&] {
        ObjectRef mask = read(key::MaskPicture, Variant::nothing()).toObject();
        setMaskPicture(mask);
    });
    plat::skipOnFailure([&] {
        ObjectRef picture = read(key::Picture, Variant::nothing()).toObject();
        setPicture(picture);
    });
    plat::skipOnFailure([&] {
        // Any stored style other than Transparent loads as Opaque, where setBackStyle would raise
        // instead.
        const int16_t style = toInt16(read(key::BackStyle, Variant(int16_t(Opaque))).toLong());
        DrawingControl::setBackStyle(style == Transparent ? ui::BackStyle::Transparent : ui::BackStyle::Opaque);
    });
}

// Writes each value with the same default that readProperties uses, so the two must stay in step.
void HyperLink::writeProperties(ui::PropertyBag& bag) {
    const Variant ambient(ObjectRef(ui::FontObject::create(ambientFont())));
    bag.writeProperty(key::MouseIcon, Variant(MouseIcon()), Variant::nothing());
    bag.writeProperty(key::LinkActivatedColor, Variant(activatedColor_), Variant(NewActivatedColor));
    bag.writeProperty(key::LinkHotColor, Variant(hotColor_), Variant(NewHotColor));
    bag.writeProperty(key::LinkNormalColor, Variant(normalColor_), Variant(NewNormalColor));
    bag.writeProperty(key::BackColor, Variant(BackColor()), Variant(SavedBackColor));
    bag.writeProperty(key::LinkActiveVisited, Variant::fromVBool(activeVisited_), Variant(false));
    bag.writeProperty(key::LinkOpenStyle, Variant(openStyle_), Variant(ShowNormal));
    bag.writeProperty(key::LinkAddress, Variant(address_), Variant(NewAddress));
    bag.writeProperty(key::RunLinkInternal, Variant::fromVBool(runInternal_), Variant(false));
    bag.writeProperty(key::LinkRightClickCopy, Variant::fromVBool(rightClickCopy_), Variant(false));
    bag.writeProperty(key::LinkCaption, Variant(caption_), Variant(QStringLiteral("")));
    bag.writeProperty(key::AutoSize, Variant::fromVBool(autoSize_), Variant(false));
    // Enabled is read from the surface, not from a field.
    bag.writeProperty(key::Enabled, Variant::fromVBool(Enabled()), Variant(true));
    bag.writeProperty(key::Font, Variant(ObjectRef(font_)), ambient);
    bag.writeProperty(key::LinkProtocolType, Variant(protocol_), Variant(int32_t(LP_NONE)));
    bag.writeProperty(key::LinkErrorsShown, Variant::fromVBool(errorsShown_), Variant(false));
    bag.writeProperty(key::LinkShowFillOut, Variant::fromVBool(showFillOut_), Variant(false));
    bag.writeProperty(key::LinkSubject, Variant(subject_), Variant(QStringLiteral("")));
    bag.writeProperty(key::LinkBody, Variant(body_), Variant(QStringLiteral("")));
    bag.writeProperty(key::MaskColor, Variant(MaskColor()), Variant(SavedMaskColor));
    bag.writeProperty(key::MaskPicture, Variant(MaskPicture()), Variant::nothing());
    bag.writeProperty(key::Picture, Variant(Picture()), Variant::nothing());
    bag.writeProperty(key::BackStyle, Variant(int16_t(backStyle())), Variant(int16_t(Opaque)));
}

// Late binding -------------------------------------------------------------------------------------

const plat::com::DispatchTable<HyperLink>& HyperLink::dispatchTable() {
    using namespace plat::com;
    // Built once and shared by every instance. Each asBool marks the property entry just before it
    // as boolean, and the mouse events declare their arguments by reference, matching mouseDown
    // and mouseUp.
    static const auto table =
        DispatchTable<HyperLink>()
            .method("RunOpenLink", &HyperLink::RunOpenLink, {"Button"})
            .method("Refresh", &HyperLink::Refresh)
            .property("LinkActivatedColor", &HyperLink::LinkActivatedColor, &HyperLink::setLinkActivatedColor)
            .property("LinkActiveVisited", &HyperLink::LinkActiveVisited, &HyperLink::setLinkActiveVisited)
            .asBool()
            .property("LinkHotColor", &HyperLink::LinkHotColor, &HyperLink::setLinkHotColor)
            .property("LinkNormalColor", &HyperLink::LinkNormalColor, &HyperLink::setLinkNormalColor)
            .property("BackColor", &HyperLink::BackColor, &HyperLink::setBackColor)
            .property("LinkOpenStyle", &HyperLink::LinkOpenStyle, &HyperLink::setLinkOpenStyle)
            .property("LinkAddress", &HyperLink::LinkAddress, &HyperLink::setLinkAddress)
            .property("RunLinkInternal", &HyperLink::RunLinkInternal, &HyperLink::setRunLinkInternal)
            .asBool()
            .property("LinkRightClickCopy", &HyperLink::LinkRightClickCopy, &HyperLink::setLinkRightClickCopy)
            .asBool()
            .property("LinkCaption", &HyperLink::LinkCaption, &HyperLink::setLinkCaption)
            .property("AutoSize", &HyperLink::AutoSize, &HyperLink::setAutoSize)
            .asBool()
            .get("MouseIcon", &HyperLink::MouseIcon)
            .set("MouseIcon", &HyperLink::setMouseIcon, {"value"})
            .property("Enabled", &HyperLink::Enabled, &HyperLink::setEnabled)
            .asBool()
            .get("Font", &HyperLink::Font)
            .set("Font", &HyperLink::setFont, {"value"})
            .property("LinkProtocolType", &HyperLink::LinkProtocolType, &HyperLink::setLinkProtocolType)
            .property("LinkErrorsShown", &HyperLink::LinkErrorsShown, &HyperLink::setLinkErrorsShown)
            .asBool()
            .property("LinkShowFillOut", &HyperLink::LinkShowFillOut, &HyperLink::setLinkShowFillOut)
            .asBool()
            .property("LinkSubject", &HyperLink::LinkSubject, &HyperLink::setLinkSubject)
            .property("LinkBody", &HyperLink::LinkBody, &HyperLink::setLinkBody)
            .property("MaskColor", &HyperLink::MaskColor, &HyperLink::setMaskColor)
            .get("MaskPicture", &HyperLink::MaskPicture)
            .set("MaskPicture", &HyperLink::setMaskPicture, {"value"})
            .get("Picture", &HyperLink::Picture)
            .set("Picture", &HyperLink::setPicture, {"value"})
            .property("BackStyle", &HyperLink::BackStyle, &HyperLink::setBackStyle)
            .event("Click")
            .event("MouseDown", {ref("Button"), ref("Shift"), ref("X"), ref("Y")})
            .event("MouseUp", {ref("Button"), ref("Shift"), ref("X"), ref("Y")})
            .event("AfterActivate")
            .event("BeforeActivate")
            .event("HyperError", {"sHyperError"})
            .event("LinkCopied", {"sLinkCopied"})
            .event("RunInternal");
    return table;
}

} // namespace Hoverel
