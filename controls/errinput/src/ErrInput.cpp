/*
 * Implements ErrInput. The constructor builds the icon, label and flash timer on the surface and
 * sends their mouse input through MouseRelay. The validation methods pass a key or text to the
 * validation helpers; on rejection they may beep, or show a message through showErrInfoText.
 * Showing the display starts the timer when IconFlash is set, and each flashTick swaps the two
 * pictures until IconFlashes ticks have run, then carries out OnFlashCompletes. Layout is refitted
 * whenever the caption, font or padding changes, and the right edge stays put when the icon is on
 * the right. readProperties and writeProperties persist everything under the key names, and
 * dispatchTable exposes it to late binding.
 */
#include <Vintrel/ErrInput.h>

#include "page_names.h"
#include "ppgBuddyControl.h"
#include "ppgCustomAsciiSet.h"
#include "ppgImageList.h"
#include "ppgVisual.h"
#include "validation.h"

#include <plat/base/skip_on_failure.h>
#include <plat/base/val.h>
#include <plat/fonts/fonts.h>
#include <plat/sound/aliases.h>
#include <plat/sound/sound.h>
#include <plat/ui/colors.h>
#include <plat/ui/extender.h>
#include <plat/ui/form_controls.h>
#include <plat/ui/image_list_control.h>
#include <plat/ui/input.h>
#include <plat/ui/label.h>
#include <plat/ui/picture.h>
#include <plat/ui/property_bag.h>
#include <plat/ui/resources.h>
#include <plat/ui/timer.h>
#include <plat/ui/units.h>

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this free function wraps it;
// builtInPicture calls it once.
static void initVintrelResources() { Q_INIT_RESOURCE(vintrel); }

namespace Vintrel {

using plat::Variant;
using plat::VBool;

namespace {

// The icon's square side: 240 twips is 16 pixels at 96 dots per inch.
constexpr double IconTwips = 240;
constexpr double LabelLeftTwips = 240;
constexpr double LabelTopTwips = 15;
// A new control's timer starts at 500 ms. Loading falls back to 1000 and saving passes 1000 as the
// default value.
constexpr int NewRateOfFlash = 500;
constexpr int SavedRateOfFlash = 1000;
// applyRate rejects values from this one up, so 64999 is the highest rate accepted.
constexpr int32_t MaxRateOfFlash = 65000;
// flashTick sets the count back to 0 once it reaches 21 and then counts, so the count runs 1..21.
// With IconFlashes at 22 or more, the count never reaches it and the flashing goes on until the
// display is hidden.
constexpr int32_t FlashCountWrap = 21;
// The number of the icon that builtInPicture asks for from the "Vintrel" resource icons.
constexpr int BuiltInIconNumber = 100;
// Both loading and saving use eiAlignBottom as the default, while a new control's field starts at
// eiAlignNone.
constexpr int32_t SavedAlignmentTo = eiAlignBottom;
const QString NoImageList = QStringLiteral("(None)");
const QString ImageListType = QStringLiteral("ImageList");
const QString BuddyFontName = QStringLiteral("Tahoma");
constexpr double BuddyFontPoints = 8.25;
// System colours in the OLE encoding that the colour properties store and persist.
constexpr int32_t ButtonFace = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonFace);
constexpr int32_t ButtonText = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonText);

// The system sound of each BeepTypeSound value from eiSystemDefault on.
constexpr std::array<const char*, 5> InvalidSounds{plat::sound::alias::Default, plat::sound::alias::Asterisk,
                                                   plat::sound::alias::Exclamation, plat::sound::alias::Hand,
                                                   plat::sound::alias::Question};

// Persisted names.
namespace key {
const QString ImageList = QStringLiteral("ImageList");
const QString Shown = QStringLiteral("Shown");
// The custom flags are saved under the getter's name, GetCustomAsciiCodes.
const QString CustomCodes = QStringLiteral("GetCustomAsciiCodes");
const QString BackColor = QStringLiteral("BackColor");
const QString ForeColor = QStringLiteral("ForeColor");
const QString BeepOnInvalid = QStringLiteral("BeepOnInvalid");
const QString ShowLabel = QStringLiteral("ShowLabel");
const QString Enabled = QStringLiteral("Enabled");
const QString Font = QStringLiteral("Font");
const QString BuddyFont = QStringLiteral("BuddyFont");
const QString BuddyFontCharset = QStringLiteral("BuddyFontCharset");
const QString Caption = QStringLiteral("Caption");
const QString WhatsThisHelpID = QStringLiteral("WhatsThisHelpID");
const QString OnFlashCompletes = QStringLiteral("OnFlashCompletes");
const QString IconImage = QStringLiteral("IconImage");
const QString IconImageFlashed = QStringLiteral("IconImageFlashed");
const QString AlignmentTo = QStringLiteral("AlignmentTo");
// The buddy is saved under BuddyName, and readProperties sends its notice under that name.
const QString BuddyName = QStringLiteral("BuddyName");
// The notice of a BuddyControl set; loading notices under the persisted name.
const QString BuddyControl = QStringLiteral("BuddyControl");
const QString MouseIcon = QStringLiteral("MouseIcon");
const QString ErrToolTip = QStringLiteral("ErrToolTip");
const QString ToolTipText = QStringLiteral("ToolTipText");
const QString IconFlash = QStringLiteral("IconFlash");
const QString IconInvertFlashed = QStringLiteral("IconInvertFlashed");
const QString IconRateOfFlash = QStringLiteral("IconRateOfFlash");
const QString IconFlashes = QStringLiteral("IconFlashes");
const QString IconPadding = QStringLiteral("IconPadding");
const QString LabelBackStyle = QStringLiteral("LabelBackStyle");
const QString LabelBackColor = QStringLiteral("LabelBackColor");
const QString BeepTypeSound = QStringLiteral("BeepTypeSound");
} // namespace key

// Rounds to the nearest whole pixel.
int px(double twips) { return int(std::lround(plat::ui::twipsToPixels(twips))); }

// Raises Overflow instead of truncating: for example, 40000 raises, while 300 becomes int16 300.
int16_t toInt16(int32_t value) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        plat::raise(plat::err::Overflow);
    return int16_t(value);
}

// The static initializer runs initVintrelResources only on the first call. Every call then renders
// icon 100 at 16 by 16 pixels.
QPixmap builtInPicture() {
    static const bool ready = (initVintrelResources(), true);
    (void)ready;
    return plat::ui::resourceIcon(QStringLiteral("Vintrel"), BuiltInIconNumber).pixmap(16, 16);
}

// The character set a font object takes for a font: the symbol set for a symbol face.
int16_t charsetOf(const QFont& font) { return int16_t(plat::fonts::charsetOf(font.family())); }

} // namespace

// Hands the mouse of the surface, the icon and the label to the control's events: each press,
// move, release, click and double click once, from the element under the mouse, with X and Y in
// twips of that element. The element keeps what it reported, so it never reaches the surface (or
// the form) a second time; a disabled label reports nothing and lets the surface have it.
class ErrInput::MouseRelay : public QObject {
public:
    // Keeps a plain pointer to the control, which owns this relay and deletes it in its
    // destructor.
    explicit MouseRelay(ErrInput* control) : control_(control) {}

protected:
    // Installed on the surface, the icon and the label. Returning false lets every non-mouse event
    // go on unhandled.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* element = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: break;
        default: return false;
        }
        // A disabled element reports nothing, and its event goes on to the parent surface.
        if (!element->isEnabled()) return false;
        auto* e = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Remembers the element for the click test at release.
            pressedOn_ = element;
            raise("MouseDown", e, false);
            break;
        // No single button changes on a move, so the buttons held are reported; press and release
        // report the one button that changed.
        case QEvent::MouseMove: raise("MouseMove", e, true); break;
        case QEvent::MouseButtonRelease: {
            // A click is a press and a release on one element; the release that ends a double
            // click is not a click of its own.
            const bool click = pressedOn_ == element && element->rect().contains(e->position().toPoint());
            // Cleared on every release, so a later release can only make a click after a new
            // press.
            pressedOn_ = nullptr;
            raise("MouseUp", e, false);
            // The click follows MouseUp, and a failing handler cannot stop event dispatch.
            if (click) plat::skipOnFailure([&] { control_->raiseEvent(QStringLiteral("Click")); });
            break;
        }
        default:
            // The second press of a double click is the double click alone.
            pressedOn_ = nullptr;
            plat::skipOnFailure([&] { control_->raiseEvent(QStringLiteral("DblClick")); });
            break;
        }
        // The element consumes the event, so its parents never report it again.
        return true;
    }

private:
    // Converts the position in the element to twips. The handler gets the four values by
    // reference, but changes to them are never read back. Any exception is swallowed because this
    // runs inside Qt's event dispatch.
    void raise(const char* name, QMouseEvent* e, bool held) {
        try {
            int16_t button = int16_t(held ? plat::ui::buttonsCode(e->buttons()) : plat::ui::buttonCode(e->button()));
            int16_t shift = int16_t(plat::ui::shiftCode(e->modifiers()));
            float x = float(plat::ui::pixelsToTwips(e->position().x()));
            float y = float(plat::ui::pixelsToTwips(e->position().y()));
            control_->raiseEvent(QString::fromLatin1(name), plat::com::byRef(button), plat::com::byRef(shift),
                                 plat::com::byRef(x), plat::com::byRef(y));
        } catch (...) {}
    }

    ErrInput* control_;
    // The element of the last press; a release or double click clears it.
    QWidget* pressedOn_ = nullptr;
};

ErrInput::ErrInput()
    : imageListName_(NoImageList), customFlags_(validation::defaultCustomFlags()),
      // The custom set works from the start, with the default flags.
      invalidCodes_(validation::buildInvalidCodeTable(customFlags_)) {
    // Every widget is parented to the surface and lives as long as it does.
    QWidget* s = surface();
    relay_ = new MouseRelay(this);
    icon_ = new QLabel(s);
    icon_->setScaledContents(true);
    // 16 by 16 pixels at 96 dots per inch.
    icon_->setGeometry(0, 0, px(IconTwips), px(IconTwips));
    icon_->setPixmap(builtInPicture());
    label_ = new plat::ui::Label(s);
    label_->setAutoSize(true);
    label_->move(px(LabelLeftTwips), px(LabelTopTwips));
    label_->setAutoFillBackground(false);
    // The label starts transparent (setAutoFillBackground false), so its back colour shows only
    // once LabelBackStyle is Opaque.
    plat::ui::setBackColor(label_, ButtonFace);
    plat::ui::setForeColor(label_, ButtonText);
    plat::ui::setBackColor(s, ButtonFace);
    s->setAutoFillBackground(true);
    // Mouse tracking makes MouseMove arrive with no button held, and the relay filter turns the
    // input into events.
    for (QWidget* w : {s, static_cast<QWidget*>(icon_), static_cast<QWidget*>(label_)}) {
        w->setMouseTracking(true);
        w->installEventFilter(relay_);
    }
    timer_ = new plat::ui::Timer(s);
    // Stays off until showDisplay turns it on with IconFlash set.
    timer_->setEnabled(false);
    timer_->setInterval(NewRateOfFlash);
    // The surface is the connection's context, so ticks stop reaching this control once the
    // surface is gone.
    QObject::connect(timer_, &plat::ui::Timer::timer, s, [this] { flashTick(); });
    // Starts from the surface's font; initProperties or readProperties later puts on the ambient
    // font or the saved one.
    wearFont(plat::ui::FontObject::create(s->font()));
    // Tahoma 8.25 until a buddy or the parent's font replaces it.
    QFont buddy(BuddyFontName);
    buddy.setPointSizeF(BuddyFontPoints);
    buddyFont_ = plat::ui::FontObject::create(buddy);
}

ErrInput::~ErrInput() {
    // Stops the timer only while the surface still exists, because the timer is its child.
    if (timer_ && surface()) timer_->setEnabled(false);
    // The watch callback captures this, and the shared font object can outlive the control, so it
    // must be removed.
    if (font_) font_->unwatch(fontWatch_);
    imageListRef_.reset();
    // The relay has no QObject parent; the widgets it filters belong to the surface.
    delete relay_;
}

// Showing and clearing ---------------------------------------------------------------------------

void ErrInput::ShowThisErrInfo(QString& sErrLabelInfo) {
    // An empty argument falls back to the last message; when both are empty the display hides.
    QString text = sErrLabelInfo.isEmpty() ? message_ : sErrLabelInfo;
    setCaption(text);
    // setCaption fits only when the text changes, so this call fits every time, even for the same
    // text.
    fitToContent();
    if (text.isEmpty()) {
        hideDisplay();
        return;
    }
    // Showing again starts a new flash run and plays the sound again.
    showDisplay();
}

// Used after a validation fails. Unlike ShowThisErrInfo it refits only when the text has changed.
void ErrInput::showErrInfoText() {
    setCaption(message_);
    if (message_.isEmpty()) {
        hideDisplay();
        return;
    }
    showDisplay();
}

void ErrInput::showDisplay() {
    // With the label hidden, the icon's tooltip carries the caption so the text can still be read.
    if (plat::isTrue(showLabel_)) {
        label_->setVisible(true);
        label_->setToolTip(errToolTip_);
        icon_->setToolTip(errToolTip_);
    } else {
        label_->setVisible(false);
        label_->setToolTip(errToolTip_);
        icon_->setToolTip(Caption());
    }
    // The timer follows IconFlash, and a zero count gives the new run its full IconFlashes ticks.
    timer_->setEnabled(plat::isTrue(iconFlash_));
    flashCount_ = 0;
    icon_->setVisible(true);
    if (plat::isTrue(beepOnInvalid_)) playInvalidSound();
}

// Also turns off flashing and puts back the normal picture, so the next show starts from it.
void ErrInput::hideDisplay() {
    label_->setVisible(false);
    icon_->setVisible(false);
    label_->setToolTip(errToolTip_);
    icon_->setToolTip(errToolTip_);
    timer_->setEnabled(false);
    flashToggle_ = false;
    flashCount_ = 0;
    // flashToggle_ false makes the next run open on the flashed picture.
    setIconPicture(iconImage_);
}

void ErrInput::ClearErrInfo() {
    // Unlike hideDisplay, this also forgets the message, so ShowThisErrInfo("") shows nothing
    // afterwards.
    message_.clear();
    setCaption(QString());
    hideDisplay();
}

void ErrInput::playInvalidSound() {
    // eiNone (0) and values past eiSystemQuestion play nothing. Otherwise value minus 1 indexes
    // InvalidSounds, so eiSystemHand (4) plays alias Hand at index 3.
    if (beepTypeSound_ < eiSystemDefault || beepTypeSound_ > eiSystemQuestion) return;
    plat::skipOnFailure([&] {
        plat::sound::sound().playAlias(QLatin1String(InvalidSounds[size_t(beepTypeSound_ - eiSystemDefault)]));
    });
}

// Layout -------------------------------------------------------------------------------------------

void ErrInput::arrangeIconAndLabel() {
    // Left to right: the icon sits at x 0 and the label just after icon plus padding. Otherwise
    // both hug the right edge: a 200 px surface, 16 px icon, 100 px label and no padding put the
    // icon at 184 and the label at 84.
    QWidget* s = surface();
    if (!s) return;
    const int padding = px(iconPadding_);
    if (shown_ == eiShownLeftToRight) {
        icon_->move(0, 0);
        label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label_->move(icon_->width() + padding, px(LabelTopTwips));
    } else {
        icon_->move(s->width() - icon_->width(), 0);
        label_->move(s->width() - (label_->width() + icon_->width() + padding), px(LabelTopTwips));
    }
}

void ErrInput::fitToContent() {
    QWidget* s = surface();
    // Resizing the surface calls resized(), which would come back here; fitting_ makes that inner
    // call return at once.
    if (!s || fitting_) return;
    fitting_ = true;
    plat::skipOnFailure([&] {
        // Height first, to the taller of icon and label, then width to icon plus label plus
        // padding. The layout runs again after the width because right-to-left positions depend on
        // it.
        s->resize(s->width(), std::max(icon_->height(), label_->height()));
        arrangeIconAndLabel();
        s->resize(icon_->width() + label_->width() + px(iconPadding_), s->height());
        arrangeIconAndLabel();
    });
    fitting_ = false;
}

void ErrInput::resized() { fitToContent(); }

void ErrInput::recordAnchor() {
    // Records the edge that must stay put: the right edge for right-to-left, the left edge
    // otherwise.
    if (QWidget* s = surface()) anchor_ = shown_ != eiShownLeftToRight ? s->x() + s->width() : s->x();
}

void ErrInput::keepRightEdge() {
    QWidget* s = surface();
    // For right-to-left: anchor 300 and a new width of 120 move the surface to x 180.
    if (s && shown_ > 0) s->move(int(std::lround(anchor_)) - s->width(), s->y());
}

// The anchor is recorded before the size changes and used after it. Each step runs on its own, so
// one failure does not skip the others.
void ErrInput::textChanged() {
    plat::skipOnFailure([&] { recordAnchor(); });
    plat::skipOnFailure([&] { fitToContent(); });
    plat::skipOnFailure([&] { keepRightEdge(); });
}

void ErrInput::setLabelText(const QString& text) {
    // The label tells every set; only a different text moves anything.
    const bool differs = label_->caption() != text;
    label_->setCaption(text);
    // The label takes its new width before the surface is fitted round it.
    label_->adjustSize();
    if (differs) textChanged();
}

// Flashing -----------------------------------------------------------------------------------------

void ErrInput::flashTick() {
    // Runs from the timer: nothing leaves it.
    plat::skipOnFailure([&] { raiseEvent(QStringLiteral("Flashing")); });
    // Wraps before counting, so the count stays between 1 and 21.
    if (flashCount_ >= FlashCountWrap) flashCount_ = 0;
    ++flashCount_;
    // The first tick shows the flashed picture and the second the normal one; an even count such
    // as eiTen ends on the normal picture.
    plat::skipOnFailure([&] { setIconPicture(flashToggle_ ? iconImage_ : iconImageFlashed_); });
    flashToggle_ = !flashToggle_;
    // A negative IconFlashes, such as eiForever, never stops the timer here.
    if (iconFlashes_ >= 0 && flashCount_ >= iconFlashes_) {
        timer_->setEnabled(false);
        // The action runs after the timer stops and before FlashedCompleted is raised; eiDoNothing
        // (0) skips it.
        if (onFlashCompletes_ > 0) plat::skipOnFailure([&] { doFlashCompletesAction(); });
    }
    plat::skipOnFailure([&] { raiseEvent(QStringLiteral("FlashedCompleted")); });
}

void ErrInput::doFlashCompletesAction() {
    switch (onFlashCompletes_) {
    // Beeps regardless of BeepOnInvalid; only BeepTypeSound can silence it.
    case eiDoBeepSound: playInvalidSound(); break;
    // Clears only the caption: the icon stays visible and message_ is kept.
    case eiDoClearLabel: setCaption(QString()); break;
    case eiDoClearLabelBeepSound:
        setCaption(QString());
        playInvalidSound();
        break;
    // Hides icon and label and forgets the message.
    case eiDoClearAllErrInfo: ClearErrInfo(); break;
    case eiDoFlashedEndFired: raiseEvent(QStringLiteral("FlashedEndFired")); break;
    default: break;
    }
}

// Pictures -----------------------------------------------------------------------------------------

void ErrInput::setIconPicture(const QString& key) {
    // Every failure shows the built-in picture.
    QPixmap picture;
    // Only a live list that really is an ImageListControl gives a picture. A numeric key is an
    // index for pixmapAt; any other key is looked up by name.
    plat::skipOnFailure([&] {
        auto list = std::dynamic_pointer_cast<plat::ui::ImageListControl>(imageListRef_);
        if (!list) return;
        const Variant k(key);
        picture = k.isNumeric() ? list->images().pixmapAt(k.toInteger()) : list->images().pixmap(key);
    });
    // A null result, including when no list is set, shows the built-in picture.
    icon_->setPixmap(picture.isNull() ? builtInPicture() : picture);
}

Variant ErrInput::ImageList() {
    // Design mode answers the saved name. Run mode resolves that name on the first read when no
    // list is held yet.
    if (!userMode()) return Variant(imageListName_);
    if (!imageListRef_) {
        Variant name(imageListName_);
        letImageList(name);
    }
    return Variant(imageListRef_);
}

void ErrInput::letImageList(Variant& value) {
    // In design mode only a name is accepted; anything else raises 380.
    if (!userMode() && !value.isString()) plat::raise(plat::err::InvalidPropertyValue);
    if (value.isObject()) {
        plat::ObjectRef list = value.toObject();
        // An object that is not an ImageList is ignored without an error.
        if (plat::com::typeNameOf(list) != ImageListType) return;
        imageListRef_ = list;
        propertyChanged(key::ImageList);
        return;
    }
    if (!value.isString()) return;

    const QString text = value.toString().trimmed();
    QString name = text;
    std::optional<int16_t> index;
    // "Images(2)" gives name "Images" and index 2. The number is rounded and clamped, and toInt16
    // then raises for an index outside 16 bits.
    if (const qsizetype open = text.indexOf(u'('); open >= 0) {
        index = toInt16(int32_t(std::clamp(std::nearbyint(plat::val(QStringView(text).mid(open + 1))), -1e9, 1e9)));
        name = text.left(open).trimmed();
    }
    // An empty name clears the list; so does a text that starts with '(', such as "(None)".
    if (name.isEmpty()) {
        imageListRef_.reset();
        imageListName_ = NoImageList;
        propertyChanged(key::ImageList);
        return;
    }
    const plat::ui::FormControls* controls = formControls();
    const plat::ui::FormControl* found = controls ? controls->find(name, index, ImageListType) : nullptr;
    // Run mode only takes the object: the saved name stays and no notice is sent.
    if (found && userMode()) {
        imageListRef_ = found->object;
        return;
    }
    if (found) {
        // Design mode rebuilds the name from the form's own entry, adding the index when one was
        // given.
        imageListName_ = index ? QStringLiteral("%1(%2)").arg(found->name).arg(*index) : found->name;
        imageListRef_ = found->object;
        propertyChanged(key::ImageList);
        return;
    }
    // A name no form control matches falls back to "(None)", and the icon goes back to its normal
    // picture from no list.
    imageListRef_.reset();
    imageListName_ = NoImageList;
    propertyChanged(key::ImageList);
    setIconPicture(iconImage_);
}

void ErrInput::setImageList(plat::ObjectRef& value) {
    // Nothing is accepted; any object that is not an ImageList raises 380.
    if (value && plat::com::typeNameOf(value) != ImageListType) plat::raise(plat::err::InvalidPropertyValue);
    if (value) {
        // Design mode keeps only the name; the live reference is set only at run time.
        if (userMode()) imageListRef_ = value;
        const plat::ui::FormControls* controls = formControls();
        const plat::ui::FormControl* on = controls ? controls->findObject(value) : nullptr;
        // A list that is not among the form's controls is saved as "(None)".
        imageListName_ = on ? on->name : NoImageList;
    } else {
        if (userMode()) imageListRef_.reset();
        imageListName_ = NoImageList;
    }
    propertyChanged(key::ImageList);
}

void ErrInput::setIconImage(const QString& value) {
    iconImage_ = value;
    setIconPicture(iconImage_);
    // Makes the icon visible even when no error is showing.
    icon_->setVisible(true);
    propertyChanged(key::IconImage);
}

void ErrInput::setIconImageFlashed(const QString& value) {
    // Only stored: the flashed picture appears at the next flash tick.
    iconImageFlashed_ = value;
    propertyChanged(key::IconImageFlashed);
}

// Validation ---------------------------------------------------------------------------------------

int16_t ErrInput::IsAsciiNameOkToGo(int16_t& KeyAscii, int32_t& btTyCodes) {
    // Answers the key unchanged when the set accepts it; a rejected key returns 0 so the caller
    // swallows it.
    if (validation::passesSet(btTyCodes, KeyAscii, invalidCodes_)) return KeyAscii;
    if (plat::isTrue(beepOnInvalid_)) playInvalidSound();
    return 0;
}

int16_t ErrInput::IsAsciiFileOkToGo(int16_t& KeyAscii, int16_t& iKsciiCheckTo, VBool& bForceUpperCase,
                                    VBool& bChangeSpaceToUnderScore, VBool& bAllowPeriod) {
    const validation::FileKey result =
        validation::filterFileKey(KeyAscii, iKsciiCheckTo, plat::isTrue(bForceUpperCase),
                                  plat::isTrue(bChangeSpaceToUnderScore), plat::isTrue(bAllowPeriod));
    // The sound plays only for a rejected key, and only with BeepOnInvalid on; the code returned
    // may still be a replaced key.
    if (result.rejected && plat::isTrue(beepOnInvalid_)) playInvalidSound();
    return result.code;
}

VBool ErrInput::PastedInvalidChar(QString& sPossiblePaste, int32_t& btTyCodes) {
    message_.clear();
    // Every character is checked, however long the text, and each rejected one is named once. The
    // error sound plays once for the paste, when the message shows: a sound for every rejected
    // character would only start the same sound again, as long as the paste is long.
    std::vector<bool> named(size_t(std::numeric_limits<char16_t>::max()) + 1);
    for (const QChar c : sPossiblePaste) {
        if (named[c.unicode()] || validation::passesSet(btTyCodes, int16_t(c.unicode()), invalidCodes_)) continue;
        named[c.unicode()] = true;
        message_ += c;
    }
    // An empty message hides the display, so a paste with nothing invalid clears an earlier error.
    plat::skipOnFailure([&] { showErrInfoText(); });
    return plat::vbool(!message_.isEmpty());
}

VBool ErrInput::ValidateNameForFile(QString sFileTestName, VBool& bAllowPeriod, VBool& bAllowSpace) {
    const validation::NameCheck check =
        validation::checkFileName(sFileTestName, plat::isTrue(bAllowPeriod), plat::isTrue(bAllowSpace));
    // A failure that carries no message leaves the display as it was.
    if (!check.ok && !check.message.isNull()) {
        message_ = check.message;
        plat::skipOnFailure([&] { showErrInfoText(); });
    }
    return plat::vbool(check.ok);
}

QString ErrInput::SetCustomAsciiCodes() {
    return customFlags_ == validation::defaultCustomFlags() ? QStringLiteral("(Default)") : QStringLiteral("(Custom)");
}

void ErrInput::setSetCustomAsciiCodes(const QString& value) {
    // A text of any other length, empty included, is ignored without an error.
    if (value.size() != validation::FlagCount) return;
    customFlags_ = value;
    // New flags apply at once, not only after the next load.
    invalidCodes_ = validation::buildInvalidCodeTable(customFlags_);
    propertyChanged(key::CustomCodes);
}

// Properties ---------------------------------------------------------------------------------------

void ErrInput::setShown(int32_t value) {
    // toInt16 raises before the store, so an overflowing value leaves the layout as it was.
    shown_ = toInt16(value);
    arrangeIconAndLabel();
    propertyChanged(key::Shown);
}

// The colours live in the widgets, not in fields: surface back colour, label fore colour.
int32_t ErrInput::BackColor() { return plat::ui::backColor(surface()); }

void ErrInput::setBackColor(int32_t value) {
    plat::ui::setBackColor(surface(), value);
    propertyChanged(key::BackColor);
}

int32_t ErrInput::ForeColor() { return plat::ui::foreColor(label_); }

void ErrInput::setForeColor(int32_t value) {
    plat::ui::setForeColor(label_, value);
    propertyChanged(key::ForeColor);
}

void ErrInput::setBeepOnInvalid(VBool value) {
    // Any true value is stored as kTrue, so the getter always answers the canonical value.
    beepOnInvalid_ = plat::vbool(plat::isTrue(value));
    propertyChanged(key::BeepOnInvalid);
}

void ErrInput::setShowLabel(VBool value) {
    showLabel_ = plat::vbool(plat::isTrue(value));
    propertyChanged(key::ShowLabel);
}

// Reads the label's own disabled flag, not one inherited from a disabled parent; only the label is
// switched.
VBool ErrInput::Enabled() { return plat::vbool(!label_->testAttribute(Qt::WA_ForceDisabled)); }

void ErrInput::setEnabled(VBool value) {
    label_->setEnabled(plat::isTrue(value));
    propertyChanged(key::Enabled);
}

void ErrInput::wearFont(std::shared_ptr<plat::ui::FontObject> font) {
    // The old font object must stop calling applyFont before it is dropped.
    if (font_) font_->unwatch(fontWatch_);
    font_ = std::move(font);
    fontWatch_ = font_->watch([this] { applyFont(); });
    // The font goes onto the label only; icon size is fixed.
    label_->setFont(font_->font());
    label_->adjustSize();
}

// Called by the watched font object whenever it changes, so the layout follows the new text size.
void ErrInput::applyFont() {
    label_->setFont(font_->font());
    label_->adjustSize();
    plat::skipOnFailure([&] { fitToContent(); });
    plat::skipOnFailure([&] { keepRightEdge(); });
}

void ErrInput::setFont(plat::ObjectRef& value) {
    // The argument is turned into a FontObject and watched like any other font.
    wearFont(plat::ui::asFontObject(value));
    plat::skipOnFailure([&] { fitToContent(); });
    plat::skipOnFailure([&] { keepRightEdge(); });
    propertyChanged(key::Font);
}

void ErrInput::Refresh() {
    if (QWidget* s = surface()) s->repaint();
}

QString ErrInput::Caption() { return label_->caption(); }

// The change notice is sent on every set, even when the text is the same.
void ErrInput::setCaption(const QString& value) {
    setLabelText(value);
    arrangeIconAndLabel();
    propertyChanged(key::Caption);
}

void ErrInput::setWhatsThisHelpID(int32_t value) {
    whatsThisHelpId_ = value;
    propertyChanged(key::WhatsThisHelpID);
}

void ErrInput::setOnFlashCompletes(int32_t value) {
    onFlashCompletes_ = toInt16(value);
    propertyChanged(key::OnFlashCompletes);
}

void ErrInput::setAlignmentTo(int32_t value) {
    alignmentTo_ = value;
    // Realigns only when a buddy is set; without one, the value is just stored.
    if (!buddyName_.isEmpty()) alignToBuddy();
    propertyChanged(key::AlignmentTo);
}

void ErrInput::setBuddyControl(const QString& value) {
    // Matches case-insensitively but stores the candidate's own spelling. An unknown or empty name
    // clears the buddy and takes the parent's font.
    const QStringList candidates = collectBuddyNames();
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [&](const QString& name) { return name.compare(value, Qt::CaseInsensitive) == 0; });
    if (found != candidates.end()) {
        buddyName_ = *found;
        alignToBuddy();
    } else {
        buddyName_.clear();
        const QFont parent = parentFont();
        buddyFont_->setFont(parent);
        buddyFont_->setCharset(charsetOf(parent));
    }
    propertyChanged(key::BuddyControl);
}

// Buddy alignment ----------------------------------------------------------------------------------

QStringList ErrInput::collectBuddyNames() const {
    QStringList names;
    const plat::ui::FormControls* controls = formControls();
    if (!controls) return names;
    // The display name the container gives this control, so it is never offered as its own buddy.
    const QString own = ambientDisplayName();
    for (const plat::ui::FormControl& c : controls->controls()) {
        const QString name = c.displayName();
        // Left out by its name, and by itself should the container not tell that name.
        if (name == own || (c.item && c.item == surface())) continue;
        names << name;
    }
    return names;
}

void ErrInput::placeBy(plat::ui::Extender& me, const plat::ui::Extender& buddy) {
    // Each coordinate is its own step: one the buddy cannot give leaves that one as it was.
    auto left = [&](auto f) { plat::skipOnFailure([&] { me.setLeft(f()); }); };
    auto top = [&](auto f) { plat::skipOnFailure([&] { me.setTop(f()); }); };
    // eiAlignLeft with the buddy's left at 1000 and this control's width 300 puts this control's
    // left at 700, on the buddy's top. eiAlignNone moves nothing.
    switch (alignmentTo_) {
    case eiAlignLeft:
        left([&] { return buddy.left() - me.width(); });
        top([&] { return buddy.top(); });
        break;
    case eiAlignRight:
        left([&] { return buddy.left() + buddy.width(); });
        top([&] { return buddy.top(); });
        break;
    case eiAlignTop:
        top([&] { return buddy.top() - me.height(); });
        left([&] { return buddy.left(); });
        break;
    case eiAlignBottom:
        left([&] { return buddy.left(); });
        top([&] { return buddy.top() + buddy.height(); });
        break;
    case eiAlignTopRight:
        top([&] { return buddy.top() - me.height(); });
        left([&] { return buddy.left() + buddy.width() - me.width(); });
        break;
    case eiAlignBottomRight:
        left([&] { return buddy.left() + buddy.width() - me.width(); });
        top([&] { return buddy.top() + buddy.height(); });
        break;
    default: break;
    }
}

void ErrInput::alignToBuddy() {
    // With "Name(index)" only that array member matches. A plain name matches every control of
    // that name, and the last one placed wins.
    const bool member = buddyName_.contains(u'(');
    const plat::ui::FormControls* controls = formControls();
    // Lets the loop run over nothing when the container lists no form.
    static const std::vector<plat::ui::FormControl> none;
    for (const plat::ui::FormControl& c : controls ? controls->controls() : none) {
        const bool isBuddy = member ? c.index && c.displayName() == buddyName_ : c.name == buddyName_;
        if (!isBuddy) continue;
        plat::ui::Extender me(surface());
        const plat::ui::Extender buddy = c.extender();
        // Containers are told apart as widgets: two members of a frame array share a name.
        plat::skipOnFailure([&] {
            QWidget* there = buddy.container();
            // The control is moved into the buddy's container first, so the coordinates below are
            // in the buddy's frame.
            if (there != me.container()) me.moveInto(there);
        });
        placeBy(me, buddy);
        plat::skipOnFailure([&] {
            const auto font = buddy.font();
            buddyFont_->setFont(font->font());
            buddyFont_->setCharset(font->charset());
        });
    }
    // Records the new place as the edge that later text changes keep.
    plat::skipOnFailure([&] { recordAnchor(); });
}

void ErrInput::setMouseIcon(plat::ObjectRef& value) {
    // The label and the icon show the picture as their mouse pointer; Nothing gives the arrow back.
    const plat::ui::PictureRef picture = plat::ui::pictureFrom(Variant(value));
    // A default QCursor is the arrow, so Nothing puts the normal pointer back.
    const QCursor pointer = picture ? picture->mousePointer() : QCursor();
    label_->setCursor(pointer);
    icon_->setCursor(pointer);
    mouseIcon_ = value;
    propertyChanged(key::MouseIcon);
}

void ErrInput::setErrToolTip(const QString& value) {
    errToolTip_ = value;
    label_->setToolTip(value);
    icon_->setToolTip(value);
    propertyChanged(key::ErrToolTip);
}

void ErrInput::setToolTipText(const QString& value) {
    toolTipText_ = value;
    propertyChanged(key::ToolTipText);
}

void ErrInput::setIconFlash(VBool value) {
    iconFlash_ = plat::vbool(plat::isTrue(value));
    propertyChanged(key::IconFlash);
}

void ErrInput::setIconInvertFlashed(VBool value) {
    iconInvertFlashed_ = plat::vbool(plat::isTrue(value));
    propertyChanged(key::IconInvertFlashed);
}

int32_t ErrInput::IconRateOfFlash() { return timer_->interval(); }

void ErrInput::applyRate(int32_t value) {
    // Raises before touching the timer, so the interval stays as it was: 0 and 65000 both raise,
    // 64999 is taken.
    if (value < 1 || value >= MaxRateOfFlash) plat::raise(plat::err::InvalidPropertyValue);
    timer_->setInterval(value);
}

void ErrInput::setIconRateOfFlash(int32_t value) {
    applyRate(value);
    propertyChanged(key::IconRateOfFlash);
}

void ErrInput::setIconFlashes(int32_t value) {
    iconFlashes_ = value;
    propertyChanged(key::IconFlashes);
}

void ErrInput::setIconPadding(int16_t value) {
    iconPadding_ = value;
    propertyChanged(key::IconPadding);
    plat::skipOnFailure([&] { fitToContent(); });
    plat::skipOnFailure([&] { keepRightEdge(); });
}

int32_t ErrInput::LabelBackStyle() { return labelBackStyle_; }

void ErrInput::setLabelBackStyle(int32_t value) {
    labelBackStyle_ = toInt16(value);
    // Only Opaque (1) fills the label with its back colour; any other value leaves it transparent.
    label_->setAutoFillBackground(labelBackStyle_ == Opaque);
    label_->update();
    propertyChanged(key::LabelBackStyle);
}

int32_t ErrInput::LabelBackColor() { return plat::ui::backColor(label_); }

void ErrInput::setLabelBackColor(int32_t value) {
    plat::ui::setBackColor(label_, value);
    propertyChanged(key::LabelBackColor);
}

void ErrInput::setBeepTypeSound(int32_t value) {
    beepTypeSound_ = value;
    propertyChanged(key::BeepTypeSound);
}

void ErrInput::ambientPropertyChanged(const QString& name) {
    // Only a change of the ambient Font matters here, and only when no buddy supplies the font.
    if (name.compare(key::Font, Qt::CaseInsensitive) != 0 || !buddyName_.isEmpty()) return;
    buddyFont_->setFont(parentFont());
    buddyFont_->setCharset(charsetOf(parentFont()));
}

QStringList ErrInput::propertyPages() const {
    return {ppgBuddyControl::Name,        pagename::Visual,
            pagename::ImageList,          plat::ui::standardpage::Color,
            plat::ui::standardpage::Font, plat::ui::standardpage::Picture,
            pagename::CustomAsciiSet};
}

QString ErrInput::propertyPageOf(const QString& property) const {
    // The pages a designer's property list opens.
    const std::pair<const QString&, const QString&> bindings[] = {{key::ImageList, pagename::ImageList},
                                                                  {key::BeepOnInvalid, pagename::Visual},
                                                                  {key::BuddyControl, ppgBuddyControl::Name},
                                                                  {key::CustomCodes, pagename::CustomAsciiSet}};
    for (const auto& [name, page] : bindings)
        if (property.compare(name, Qt::CaseInsensitive) == 0) return page;
    return QString();
}

// The Color, Font and Picture pages listed above are not built here; any name this control does
// not know gets nullptr.
std::unique_ptr<plat::ui::PropertyPage> ErrInput::createPropertyPage(const QString& name) const {
    if (name == ppgBuddyControl::Name) return std::make_unique<ppgBuddyControl>();
    if (name == pagename::Visual) return std::make_unique<ppgVisual>();
    if (name == pagename::ImageList) return std::make_unique<ppgImageList>();
    if (name == pagename::CustomAsciiSet) return std::make_unique<ppgCustomAsciiSet>();
    return nullptr;
}

// Lifecycle ----------------------------------------------------------------------------------------

void ErrInput::initProperties() {
    // A new control takes the container's font.
    wearFont(plat::ui::FontObject::create(ambientFont()));
    // At run time the display stays hidden until an error is shown.
    if (userMode()) {
        label_->setVisible(false);
        icon_->setVisible(false);
    }
    customFlags_ = validation::defaultCustomFlags();
    // The custom set works at once, from the default flags.
    invalidCodes_ = validation::buildInvalidCodeTable(customFlags_);
    beepOnInvalid_ = plat::kTrue;
    beepTypeSound_ = eiSystemDefault;
    showLabel_ = plat::kTrue;
    iconImage_ = iconImageFlashed_ = QStringLiteral("0");
    buddyName_.clear();
    errToolTip_.clear();
    toolTipText_.clear();
    iconFlash_ = plat::kFalse;
    iconFlashes_ = eiTen;
    iconPadding_ = 0;
    shown_ = eiShownLeftToRight;
    imageListName_ = NoImageList;
    plat::skipOnFailure([&] { recordAnchor(); });
}

void ErrInput::readProperties(const plat::ui::PropertyBag& bag) {
    // Each entry is applied on its own: one that cannot be read or applied keeps its default and
    // leaves the others loading.
    auto read = [&bag](const QString& name, const Variant& def) { return bag.readProperty(name, def); };
    // The default for Font and BuddyFont: a bag without them gives the container's font.
    const Variant ambient(plat::ObjectRef(plat::ui::FontObject::create(ambientFont())));
    plat::skipOnFailure([&] { shown_ = read(key::Shown, Variant(int16_t(0))).toInteger(); });
    plat::skipOnFailure(
        [&] { customFlags_ = read(key::CustomCodes, Variant(validation::defaultCustomFlags())).toString(); });
    plat::skipOnFailure([&] { plat::ui::setBackColor(surface(), read(key::BackColor, Variant(ButtonFace)).toLong()); });
    plat::skipOnFailure([&] {
        labelBackStyle_ = read(key::LabelBackStyle, Variant(int16_t(0))).toInteger();
        label_->setAutoFillBackground(labelBackStyle_ == Opaque);
    });
    plat::skipOnFailure(
        [&] { plat::ui::setBackColor(label_, read(key::LabelBackColor, Variant(ButtonFace)).toLong()); });
    plat::skipOnFailure([&] { plat::ui::setForeColor(label_, read(key::ForeColor, Variant(ButtonText)).toLong()); });
    plat::skipOnFailure([&] { label_->setEnabled(read(key::Enabled, Variant(true)).toBool() != 0); });
    plat::skipOnFailure([&] { wearFont(plat::ui::asFontObject(read(key::Font, ambient).toObject())); });
    plat::skipOnFailure([&] {
        auto saved = plat::ui::asFontObject(read(key::BuddyFont, ambient).toObject());
        // A new object is made from the saved font, so buddyFont_ does not share the object read
        // from the bag.
        buddyFont_ = plat::ui::FontObject::create(saved->font(), saved->charset());
    });
    plat::skipOnFailure(
        [&] { buddyFont_->setCharset(read(key::BuddyFontCharset, Variant(charsetOf(ambientFont()))).toInteger()); });
    plat::skipOnFailure([&] { iconPadding_ = read(key::IconPadding, Variant(int16_t(0))).toInteger(); });
    plat::skipOnFailure([&] { anchor_ = surface()->x(); });
    // setLabelText rather than setCaption, so loading the caption sends no change notice.
    plat::skipOnFailure([&] { setLabelText(read(key::Caption, Variant(QString())).toString()); });
    plat::skipOnFailure([&] { whatsThisHelpId_ = read(key::WhatsThisHelpID, Variant(int32_t(0))).toLong(); });
    plat::skipOnFailure([&] { showLabel_ = read(key::ShowLabel, Variant(true)).toBool(); });
    plat::skipOnFailure([&] { beepOnInvalid_ = read(key::BeepOnInvalid, Variant(true)).toBool(); });
    plat::skipOnFailure([&] { beepTypeSound_ = read(key::BeepTypeSound, Variant(int32_t(eiSystemDefault))).toLong(); });
    // Design mode always shows the icon; run mode hides icon and label until an error is shown.
    icon_->setVisible(true);
    if (userMode()) {
        label_->setVisible(false);
        icon_->setVisible(false);
    }
    // AlignmentTo is read before the buddy because alignToBuddy places the control by it.
    plat::skipOnFailure([&] { alignmentTo_ = read(key::AlignmentTo, Variant(SavedAlignmentTo)).toLong(); });
    plat::skipOnFailure([&] {
        buddyName_ = read(key::BuddyName, Variant(QString())).toString();
        propertyChanged(key::BuddyName);
        if (!buddyName_.isEmpty()) alignToBuddy();
    });
    plat::skipOnFailure([&] {
        plat::ObjectRef picture = read(key::MouseIcon, Variant::nothing()).toObject();
        setMouseIcon(picture);
    });
    plat::skipOnFailure([&] { errToolTip_ = read(key::ErrToolTip, Variant(QString())).toString(); });
    plat::skipOnFailure([&] { toolTipText_ = read(key::ToolTipText, Variant(QString())).toString(); });
    plat::skipOnFailure([&] { iconFlash_ = read(key::IconFlash, Variant(false)).toBool(); });
    // Goes through the setter, which sends a change notice while loading.
    plat::skipOnFailure([&] { setIconInvertFlashed(read(key::IconInvertFlashed, Variant(true)).toBool()); });
    // The setter checks the range: a saved rate outside 1..64999 raises, and the timer keeps its
    // current interval.
    plat::skipOnFailure(
        [&] { setIconRateOfFlash(read(key::IconRateOfFlash, Variant(int32_t(SavedRateOfFlash))).toLong()); });
    plat::skipOnFailure([&] { iconFlashes_ = read(key::IconFlashes, Variant(int32_t(eiTen))).toLong(); });
    plat::skipOnFailure([&] { onFlashCompletes_ = read(key::OnFlashCompletes, Variant(int16_t(0))).toInteger(); });
    // Built after all the reads, and outside skipOnFailure, so the loaded flags, or the defaults,
    // are always in effect.
    invalidCodes_ = validation::buildInvalidCodeTable(customFlags_);
    plat::skipOnFailure([&] {
        Variant name = read(key::ImageList, Variant(NoImageList));
        // Design mode stores the name; run mode also resolves it to the form's list.
        letImageList(name);
    });
    plat::skipOnFailure([&] { iconImage_ = read(key::IconImage, Variant(QStringLiteral("0"))).toString(); });
    plat::skipOnFailure(
        [&] { iconImageFlashed_ = read(key::IconImageFlashed, Variant(QStringLiteral("0"))).toString(); });
    // Runs last, after both the image list and IconImage are known.
    plat::skipOnFailure([&] { setIconPicture(iconImage_); });
}

void ErrInput::writeProperties(plat::ui::PropertyBag& bag) {
    // The ambient font is passed as the default for both fonts.
    const Variant ambient(plat::ObjectRef(plat::ui::FontObject::create(ambientFont())));
    bag.writeProperty(key::Shown, Variant(shown_), Variant(int16_t(0)));
    bag.writeProperty(key::CustomCodes, Variant(customFlags_), Variant(validation::defaultCustomFlags()));
    bag.writeProperty(key::BackColor, Variant(BackColor()), Variant(ButtonFace));
    bag.writeProperty(key::ForeColor, Variant(ForeColor()), Variant(ButtonText));
    bag.writeProperty(key::Enabled, Variant(plat::isTrue(Enabled())), Variant(true));
    bag.writeProperty(key::Font, Variant(plat::ObjectRef(font_)), ambient);
    bag.writeProperty(key::BuddyFont, Variant(plat::ObjectRef(buddyFont_)), ambient);
    bag.writeProperty(key::BuddyFontCharset, Variant(buddyFont_->charset()), Variant(charsetOf(ambientFont())));
    bag.writeProperty(key::Caption, Variant(Caption()), Variant(QStringLiteral("")));
    bag.writeProperty(key::LabelBackStyle, Variant(labelBackStyle_), Variant(int16_t(0)));
    bag.writeProperty(key::LabelBackColor, Variant(LabelBackColor()), Variant(ButtonFace));
    bag.writeProperty(key::WhatsThisHelpID, Variant(whatsThisHelpId_), Variant(int32_t(0)));
    bag.writeProperty(key::ShowLabel, Variant(plat::isTrue(showLabel_)), Variant(true));
    bag.writeProperty(key::BeepOnInvalid, Variant(plat::isTrue(beepOnInvalid_)), Variant(true));
    bag.writeProperty(key::BeepTypeSound, Variant(beepTypeSound_), Variant(int32_t(eiSystemDefault)));
    bag.writeProperty(key::IconImage, Variant(iconImage_), Variant(QStringLiteral("0")));
    bag.writeProperty(key::IconImageFlashed, Variant(iconImageFlashed_), Variant(QStringLiteral("0")));
    bag.writeProperty(key::BuddyName, Variant(buddyName_), Variant(QStringLiteral("")));
    bag.writeProperty(key::AlignmentTo, Variant(alignmentTo_), Variant(SavedAlignmentTo));
    bag.writeProperty(key::MouseIcon, Variant(mouseIcon_), Variant::nothing());
    bag.writeProperty(key::ErrToolTip, Variant(errToolTip_), Variant(QStringLiteral("")));
    bag.writeProperty(key::ToolTipText, Variant(toolTipText_), Variant(QStringLiteral("")));
    bag.writeProperty(key::IconFlash, Variant(plat::isTrue(iconFlash_)), Variant(false));
    bag.writeProperty(key::IconInvertFlashed, Variant(plat::isTrue(iconInvertFlashed_)), Variant(true));
    // The rate is read from the timer, which is where applyRate stores it.
    bag.writeProperty(key::IconRateOfFlash, Variant(int32_t(timer_->interval())), Variant(int32_t(SavedRateOfFlash)));
    bag.writeProperty(key::IconFlashes, Variant(iconFlashes_), Variant(int32_t(eiTen)));
    bag.writeProperty(key::IconPadding, Variant(iconPadding_), Variant(int16_t(0)));
    bag.writeProperty(key::OnFlashCompletes, Variant(onFlashCompletes_), Variant(int16_t(0)));
    bag.writeProperty(key::ImageList, Variant(imageListName_), Variant(NoImageList));
}

// Late binding -------------------------------------------------------------------------------------

const plat::com::DispatchTable<ErrInput>& ErrInput::dispatchTable() {
    using namespace plat::com;
    // The optional arguments let late-bound callers leave them out: ShowThisErrInfo with no
    // argument gets an empty string and so shows the last message.
    static const auto table =
        DispatchTable<ErrInput>()
            .get("ImageList", &ErrInput::ImageList)
            .let("ImageList", &ErrInput::letImageList, {"value"})
            .set("ImageList", &ErrInput::setImageList, {"value"})
            .property("Shown", &ErrInput::Shown, &ErrInput::setShown)
            .method("ShowThisErrInfo", &ErrInput::ShowThisErrInfo, {opt("sErrLabelInfo", Variant(QString()))})
            .method("ClearErrInfo", &ErrInput::ClearErrInfo)
            .method("ValidateNameForFile", &ErrInput::ValidateNameForFile,
                    {"sFileTestName", opt("bAllowPeriod", Variant(false)), opt("bAllowSpace", Variant(false))})
            .asBool()
            .method("IsAsciiFileOkToGo", &ErrInput::IsAsciiFileOkToGo,
                    {"KeyAscii", opt("iKsciiCheckTo", Variant(int16_t(0))), opt("bForceUpperCase", Variant(false)),
                     opt("bChangeSpaceToUnderScore", Variant(true)), opt("bAllowPeriod", Variant(false))})
            .method("PastedInvalidChar", &ErrInput::PastedInvalidChar, {"sPossiblePaste", "btTyCodes"})
            .asBool()
            .method("IsAsciiNameOkToGo", &ErrInput::IsAsciiNameOkToGo, {"KeyAscii", "btTyCodes"})
            .property("BackColor", &ErrInput::BackColor, &ErrInput::setBackColor)
            .property("ForeColor", &ErrInput::ForeColor, &ErrInput::setForeColor)
            .property("BeepOnInvalid", &ErrInput::BeepOnInvalid, &ErrInput::setBeepOnInvalid)
            .asBool()
            .property("ShowLabel", &ErrInput::ShowLabel, &ErrInput::setShowLabel)
            .asBool()
            .property("Enabled", &ErrInput::Enabled, &ErrInput::setEnabled)
            .asBool()
            .get("Font", &ErrInput::Font)
            .set("Font", &ErrInput::setFont, {"value"})
            .method("Refresh", &ErrInput::Refresh)
            .property("Caption", &ErrInput::Caption, &ErrInput::setCaption)
            .property("WhatsThisHelpID", &ErrInput::WhatsThisHelpID, &ErrInput::setWhatsThisHelpID)
            .property("OnFlashCompletes", &ErrInput::OnFlashCompletes, &ErrInput::setOnFlashCompletes)
            .property("IconImage", &ErrInput::IconImage, &ErrInput::setIconImage)
            .property("IconImageFlashed", &ErrInput::IconImageFlashed, &ErrInput::setIconImageFlashed)
            .property("AlignmentTo", &ErrInput::AlignmentTo, &ErrInput::setAlignmentTo)
            .property("BuddyControl", &ErrInput::BuddyControl, &ErrInput::setBuddyControl)
            .get("MouseIcon", &ErrInput::MouseIcon)
            .set("MouseIcon", &ErrInput::setMouseIcon, {"value"})
            .property("ErrToolTip", &ErrInput::ErrToolTip, &ErrInput::setErrToolTip)
            .property("ToolTipText", &ErrInput::ToolTipText, &ErrInput::setToolTipText)
            .property("IconFlash", &ErrInput::IconFlash, &ErrInput::setIconFlash)
            .asBool()
            .property("IconInvertFlashed", &ErrInput::IconInvertFlashed, &ErrInput::setIconInvertFlashed)
            .asBool()
            .property("IconRateOfFlash", &ErrInput::IconRateOfFlash, &ErrInput::setIconRateOfFlash)
            .property("IconFlashes", &ErrInput::IconFlashes, &ErrInput::setIconFlashes)
            .property("IconPadding", &ErrInput::IconPadding, &ErrInput::setIconPadding)
            .get("GetBuddyFont", &ErrInput::GetBuddyFont)
            .get("GetBuddyFontCharset", &ErrInput::GetBuddyFontCharset)
            .get("GetCustomAsciiCodes", &ErrInput::GetCustomAsciiCodes)
            .property("SetCustomAsciiCodes", &ErrInput::SetCustomAsciiCodes, &ErrInput::setSetCustomAsciiCodes)
            .property("LabelBackStyle", &ErrInput::LabelBackStyle, &ErrInput::setLabelBackStyle)
            .property("LabelBackColor", &ErrInput::LabelBackColor, &ErrInput::setLabelBackColor)
            .property("BeepTypeSound", &ErrInput::BeepTypeSound, &ErrInput::setBeepTypeSound)
            .event("Click")
            .event("DblClick")
            .event("Flashing")
            .event("FlashedCompleted")
            .event("FlashedEndFired")
            .event("MouseDown", {ref("Button"), ref("Shift"), ref("X"), ref("Y")})
            .event("MouseMove", {ref("Button"), ref("Shift"), ref("X"), ref("Y")})
            .event("MouseUp", {ref("Button"), ref("Shift"), ref("X"), ref("Y")});
    // The same static table on every call.
    return table;
}

} // namespace Vintrel
