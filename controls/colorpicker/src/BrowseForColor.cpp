/*
 * Implements the colour picker control: a push button fills the control's surface, and a click on
 * it shows the colour dialog through SelectColor and stores the outcome as the surface's back
 * colour. SelectColor loads the host's custom colours from CustomColorFile, shows the dialog, and
 * writes the colours back only on OK. Caption, tooltip and enabled state live on the button and
 * the back colour on the surface, so most accessors go through buttonOrRaise, which raises
 * ObjectNotSet once the surface is destroyed. Setters report to the container with
 * propertyChanged, while readProperties applies values directly so that loading reports nothing.
 * The current FontObject is watched, so changes made through it restyle the button.
 */
#include <Tinctor/BrowseForColor.h>

#include "custom_colors.h"

#include <plat/ui/colordialog.h>
#include <plat/ui/colors.h>
#include <plat/ui/command_button.h>
#include <plat/ui/input.h>
#include <plat/ui/property_bag.h>
#include <plat/ui/units.h>
#include <plat/ui/window_handle.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>

namespace Tinctor {

using plat::Variant;
using plat::VBool;

namespace {
// At 96 pixels per inch this is 285 / 1440 * 96 = 19 pixels, the smallest side the control takes.
constexpr double kMinimumTwips = 285;
const QString kDefaultCaption = QStringLiteral("...");
// A new control starts with the button face colour.
constexpr int32_t kNewBackColor = plat::ui::syscolor::ole(plat::ui::syscolor::ButtonFace);
} // namespace

// The button that fills the control; it hands its mouse events to the control.
class BrowseForColor::Button : public plat::ui::CommandButton {
public:
    // The control pointer is not owned; the button is a Qt child of the surface and dies with it.
    Button(BrowseForColor* control, QWidget* parent) : CommandButton(QString(), parent), control_(control) {}

protected:
    // The base handler runs first, then MouseDown reports the single button that was pressed.
    void mousePressEvent(QMouseEvent* e) override {
        QPushButton::mousePressEvent(e);
        control_->raiseMouse("MouseDown", plat::ui::buttonCode(e->button()), plat::ui::shiftCode(e->modifiers()),
                             e->position());
    }
    // buttonsCode takes the buttons held during the move (several may be held), unlike press and
    // release, which report the one button that changed.
    void mouseMoveEvent(QMouseEvent* e) override {
        QPushButton::mouseMoveEvent(e);
        control_->raiseMouse("MouseMove", plat::ui::buttonsCode(e->buttons()), plat::ui::shiftCode(e->modifiers()),
                             e->position());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Raised before the release turns into a click, as the button's own order has it.
        control_->raiseMouse("MouseUp", plat::ui::buttonCode(e->button()), plat::ui::shiftCode(e->modifiers()),
                             e->position());
        QPushButton::mouseReleaseEvent(e);
    }

private:
    BrowseForColor* control_;
};

// Sizes the surface to the minimum square, fills it with the button, gives the button the
// button-face back colour as both the current and design colour, and starts from the surface's own
// font.
BrowseForColor::BrowseForColor() {
    QWidget* s = surface();
    const int side = int(std::lround(plat::ui::twipsToPixels(kMinimumTwips)));
    s->resize(side, side);
    button_ = new Button(this, s);
    button_->setText(kDefaultCaption);
    button_->setGeometry(0, 0, side, side);
    // The button keeps the desktop's face colour, whatever colour the surface behind it takes.
    QPalette face = button_->palette();
    // Setting these roles explicitly on the button keeps the palette that setBackColor later gives
    // the surface from propagating into the button.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        face.setColor(role, QApplication::palette(button_).color(role));
    button_->setPalette(face);
    s->setFocusProxy(button_);
    // Move the mouse over the button without a button held: MouseMove too.
    button_->setMouseTracking(true);
    // The surface is the connection's context, so the connection goes away with the surface.
    QObject::connect(button_, &QPushButton::clicked, s, [this] { buttonClicked(); });
    applyBackColor(kNewBackColor);
    designColor_ = kNewBackColor;
    wearFont(plat::ui::FontObject::create(s->font()));
}

BrowseForColor::~BrowseForColor() {
    // Without unwatching, the font object would still call applyFont on this destroyed control.
    if (font_) font_->unwatch(fontWatch_);
}

// button_ is a raw pointer owned by the surface, so it is only handed out while the surface
// exists.
QPushButton* BrowseForColor::button() const { return surface() ? button_ : nullptr; }

QPushButton& BrowseForColor::buttonOrRaise() const {
    QPushButton* b = button();
    if (!b)
        plat::raise(plat::err::ObjectNotSet, QStringLiteral("Tinctor"),
                    QStringLiteral("The control's window no longer exists"));
    return *b;
}

// Custom colours --------------------------------------------------------------------------------

int32_t BrowseForColor::SelectColor(int32_t& hWndParent, int32_t& InitColor, VBool& ShowFullOpen) {
    // The file is located and read on each call, so colours saved by another instance or an
    // earlier run are picked up.
    const CustomColorFile file = CustomColorFile::locate();
    CustomColors colors = file.read();
    // The dialog may edit colors in place; those edits are kept only if the dialog answers a
    // colour. No surface is used, so this works after the surface is gone.
    const auto chosen = plat::ui::colorDialogs().choose(plat::ui::widgetFromHandle(hWndParent), uint32_t(InitColor),
                                                        plat::isTrue(ShowFullOpen), colors);
    // On cancel the edited custom colours are dropped and the file is left untouched.
    if (!chosen) return kColorCancelled;
    file.write(colors);
    return int32_t(*chosen);
}

void BrowseForColor::buttonClicked() {
    // Nothing leaves a slot: a failure of the dialog counts as a cancel.
    try {
        raiseEvent(QStringLiteral("Click"));
        // Read before the dialog so a cancel can restore and report it; if the surface is gone
        // this raises and the outer catch ends the click.
        const int32_t previous = PickColor();
        int32_t result = kColorCancelled;
        try {
            int32_t hwnd = plat::ui::windowHandle(surface());
            int32_t init = previous;
            VBool full = fullOpen_;
            result = SelectColor(hwnd, init, full);
        } catch (...) {
            result = kColorCancelled;
        }
        // Example: PickColor 0x112233 and a cancelled dialog give newer False and color 0x112233,
        // so the back colour is set again to the old value.
        VBool newer = plat::vbool(result != kColorCancelled);
        int32_t color = plat::isTrue(newer) ? result : previous;
        setPickColor(color);
        // The arguments are by reference, but the colour is already applied, so a handler
        // assigning to them changes nothing here.
        raiseEvent(QStringLiteral("ColorChanged"), plat::com::byRefBool(newer), plat::com::byRef(color));
    } catch (...) {}
}

// Properties ------------------------------------------------------------------------------------

void BrowseForColor::applyBackColor(int32_t color) {
    if (QWidget* s = surface()) plat::ui::setBackColor(s, color);
}

int32_t BrowseForColor::PickColor() {
    buttonOrRaise();
    // The call above only checks that the surface still exists; the colour itself is read from the
    // surface.
    return plat::ui::backColor(surface());
}

void BrowseForColor::setPickColor(int32_t value) {
    buttonOrRaise();
    applyBackColor(value);
    // Only while the container designs the form does the design colour follow; DesignColor is
    // reported before PickColor.
    if (!ambientUserMode()) {
        designColor_ = value;
        propertyChanged(QStringLiteral("DesignColor"));
    }
    propertyChanged(QStringLiteral("PickColor"));
}

VBool BrowseForColor::Enabled() {
    // The button's own state, whatever the form around it says.
    return plat::vbool(!buttonOrRaise().testAttribute(Qt::WA_ForceDisabled));
}

void BrowseForColor::applyEnabled(bool enabled) {
    buttonOrRaise().setEnabled(enabled);
    // The surface is disabled too, so it stops taking input as well as the button.
    surface()->setEnabled(enabled);
}

void BrowseForColor::setEnabled(VBool value) {
    applyEnabled(plat::isTrue(value));
    propertyChanged(QStringLiteral("Enabled"));
}

void BrowseForColor::wearFont(std::shared_ptr<plat::ui::FontObject> font) {
    // The old font is released first so that it no longer restyles this control once replaced.
    if (font_) font_->unwatch(fontWatch_);
    font_ = std::move(font);
    // watch returns the id that unwatch needs later; font must not be null, as it is dereferenced
    // here.
    fontWatch_ = font_->watch([this] { applyFont(); });
    applyFont();
}

void BrowseForColor::applyFont() {
    if (QWidget* s = surface()) {
        // Both surface and button get the font, whatever font the button had set on it.
        s->setFont(font_->font());
        button_->setFont(font_->font());
    }
}

void BrowseForColor::setFont(plat::ObjectRef& value) {
    // Checks the surface before touching the font, so a control without its window raises
    // ObjectNotSet rather than changing fonts.
    buttonOrRaise();
    wearFont(plat::ui::asFontObject(value));
    propertyChanged(QStringLiteral("Font"));
}

QString BrowseForColor::Caption() { return buttonOrRaise().text(); }

void BrowseForColor::setCaption(const QString& value) {
    buttonOrRaise().setText(value);
    propertyChanged(QStringLiteral("Caption"));
}

QString BrowseForColor::ToolTipText() { return buttonOrRaise().toolTip(); }

void BrowseForColor::setToolTipText(const QString& value) {
    buttonOrRaise().setToolTip(value);
    propertyChanged(QStringLiteral("ToolTipText"));
}

void BrowseForColor::setWhatsThisHelpID(int32_t value) {
    buttonOrRaise();
    // The id is only stored and saved; nothing on the button uses it.
    whatsThisHelpId_ = value;
    propertyChanged(QStringLiteral("WhatsThisHelpID"));
}

void BrowseForColor::ResetDesignColor() {
    // In user mode this leaves designColor_ unchanged; while designing it sets designColor_ to its
    // own value.
    setPickColor(designColor_);
    // designColor_ itself is passed by reference, so a handler may assign a new design colour;
    // PickColor keeps the colour set above.
    raiseEvent(QStringLiteral("DesignColorReset"), plat::com::byRef(designColor_));
}

// Events ----------------------------------------------------------------------------------------

void BrowseForColor::raiseMouse(const char* event, int button, int shift, QPointF pos) {
    // Called from Qt event handlers, so errors from event sinks are swallowed here. At 96 pixels
    // per inch, 4 pixels become 60 twips.
    try {
        int16_t b = int16_t(button), sh = int16_t(shift);
        float x = float(plat::ui::pixelsToTwips(pos.x())), y = float(plat::ui::pixelsToTwips(pos.y()));
        raiseEvent(QString::fromLatin1(event), plat::com::byRef(b), plat::com::byRef(sh), plat::com::byRef(x),
                   plat::com::byRef(y));
    } catch (...) {}
}

// Lifecycle -------------------------------------------------------------------------------------

void BrowseForColor::initProperties() {
    // setFont reports Font to the container, the one change a new control announces.
    plat::ObjectRef ambient = plat::ui::FontObject::create(ambientFont());
    setFont(ambient);
    fullOpen_ = plat::kTrue;
    // The design colour becomes the back colour the constructor set.
    designColor_ = PickColor();
    resized();
}

void BrowseForColor::readProperties(const plat::ui::PropertyBag& bag) {
    // A property that cannot be read or applied is passed over.
    auto step = [](auto&& f) {
        try {
            f();
        } catch (...) {}
    };
    // applyBackColor rather than setPickColor, so neither PickColor nor DesignColor is reported as
    // changed; the same holds for the other steps.
    step([&] { applyBackColor(bag.readProperty(QStringLiteral("PickColor"), Variant(int32_t(0))).toLong()); });
    // The design colour is taken from the loaded PickColor; the stored DesignColor key is not
    // read.
    step([&] { designColor_ = PickColor(); });
    step([&] { applyEnabled(bag.readProperty(QStringLiteral("Enabled"), Variant(true)).toBool() != 0); });
    step([&] {
        const Variant ambient(plat::ObjectRef(plat::ui::FontObject::create(ambientFont())));
        // A stored value that is no font object fails in this step and the current font stays.
        wearFont(plat::ui::asFontObject(bag.readProperty(QStringLiteral("Font"), ambient).toObject()));
    });
    step([&] {
        buttonOrRaise().setText(bag.readProperty(QStringLiteral("Caption"), Variant(kDefaultCaption)).toString());
    });
    // The key is "FullyOpen", matching writeProperties, not the property name FullOpen.
    step([&] { fullOpen_ = bag.readProperty(QStringLiteral("FullyOpen"), Variant(true)).toBool(); });
    step([&] {
        buttonOrRaise().setToolTip(bag.readProperty(QStringLiteral("ToolTipText"), Variant(QString())).toString());
    });
    step([&] { whatsThisHelpId_ = bag.readProperty(QStringLiteral("WhatsThisHelpID"), Variant(int32_t(0))).toLong(); });
    step([&] { resized(); });
}

void BrowseForColor::writeProperties(plat::ui::PropertyBag& bag) {
    // A property equal to its default is left out of the bag; the font is compared against a fresh
    // ambient font.
    const Variant ambient(plat::ObjectRef(plat::ui::FontObject::create(ambientFont())));
    // A new control's button-face colour differs from the default 0, so PickColor and DesignColor
    // are saved even for an untouched control.
    bag.writeProperty(QStringLiteral("PickColor"), Variant(PickColor()), Variant(int32_t(0)));
    bag.writeProperty(QStringLiteral("DesignColor"), Variant(designColor_), Variant(int32_t(0)));
    bag.writeProperty(QStringLiteral("Enabled"), Variant(Enabled() != 0), Variant(true));
    bag.writeProperty(QStringLiteral("Font"), Variant(plat::ObjectRef(font_)), ambient);
    bag.writeProperty(QStringLiteral("Caption"), Variant(Caption()), Variant(kDefaultCaption));
    bag.writeProperty(QStringLiteral("FullyOpen"), Variant(fullOpen_ != 0), Variant(true));
    bag.writeProperty(QStringLiteral("ToolTipText"), Variant(ToolTipText()), Variant(QStringLiteral("")));
    bag.writeProperty(QStringLiteral("WhatsThisHelpID"), Variant(whatsThisHelpId_), Variant(int32_t(0)));
}

// Each side grows to at least the minimum and never shrinks: 10x40 pixels become 19x40. The button
// then fills the whole surface.
void BrowseForColor::resized() {
    QWidget* s = surface();
    if (!s) return;
    const int side = int(std::lround(plat::ui::twipsToPixels(kMinimumTwips)));
    if (s->height() < side) s->resize(s->width(), side);
    if (s->width() < side) s->resize(side, s->height());
    button_->setGeometry(0, 0, s->width(), s->height());
}

// Late binding ----------------------------------------------------------------------------------

const plat::com::DispatchTable<BrowseForColor>& BrowseForColor::dispatchTable() {
    using namespace plat::com;
    // Built once on first use; each asBool() follows the VBool property before it, FullOpen and
    // Enabled, and boolean() marks ShowFullOpen.
    static const auto table =
        DispatchTable<BrowseForColor>()
            .method("SelectColor", &BrowseForColor::SelectColor, {"hWndParent", "InitColor", boolean("ShowFullOpen")})
            .property("PickColor", &BrowseForColor::PickColor, &BrowseForColor::setPickColor)
            .property("FullOpen", &BrowseForColor::FullOpen, &BrowseForColor::setFullOpen)
            .asBool()
            .property("Enabled", &BrowseForColor::Enabled, &BrowseForColor::setEnabled)
            .asBool()
            .get("Font", &BrowseForColor::Font)
            .set("Font", &BrowseForColor::setFont, {"value"})
            .property("Caption", &BrowseForColor::Caption, &BrowseForColor::setCaption)
            .property("ToolTipText", &BrowseForColor::ToolTipText, &BrowseForColor::setToolTipText)
            .property("WhatsThisHelpID", &BrowseForColor::WhatsThisHelpID, &BrowseForColor::setWhatsThisHelpID)
            .method("ResetDesignColor", &BrowseForColor::ResetDesignColor);
    return table;
}

} // namespace Tinctor
