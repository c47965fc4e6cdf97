/*
 * Creates Hoverel link controls by ProgID through the component runtime. Each control's surface is
 * parented to the form before its design bag is loaded. A missing link, a missing control or a
 * missing surface always raises ObjectNotSet, so a caller's step fails in one known way.
 */
#include "about_links.h"

#include <plat/base/error.h>
#include <plat/com/com.h>
#include <plat/ui/font_object.h>
#include <plat/ui/input.h>
#include <plat/ui/user_control.h>

namespace Pellora::aboutLinks {

namespace {

namespace key = Hoverel::persisted;

std::shared_ptr<plat::ui::UserControl> controlOf(const Link& link) {
    // A null link, or one whose object is not also a hosted user control, casts to null and raises
    // ObjectNotSet.
    auto control = std::dynamic_pointer_cast<plat::ui::UserControl>(link);
    if (!control) plat::raise(plat::err::ObjectNotSet);
    return control;
}

} // namespace

plat::ui::PropertyBag designBag(const Design& design) {
    // Each bag gets its own new font object, built from the fixed face and size, with underline
    // always on and bold taken from the design.
    QFont font(QString::fromLatin1(FontFace));
    font.setPointSizeF(FontPoints);
    font.setUnderline(true);
    font.setBold(design.bold);
    plat::ui::PropertyBag bag;
    // Every value is written, so that no control default can stand in for the design.
    bag.writeProperty(key::LinkAddress, plat::Variant(QStringLiteral("")));
    bag.writeProperty(key::LinkProtocolType, plat::Variant(design.protocol));
    bag.writeProperty(key::LinkRightClickCopy, plat::Variant(true));
    bag.writeProperty(key::AutoSize, plat::Variant(design.autoSize));
    bag.writeProperty(key::LinkNormalColor, plat::Variant(NormalColor));
    bag.writeProperty(key::LinkHotColor, plat::Variant(HotColor));
    bag.writeProperty(key::LinkActivatedColor, plat::Variant(ActivatedColor));
    bag.writeProperty(key::Font, plat::Variant(plat::ObjectRef(plat::ui::FontObject::create(font))));
    bag.writeProperty(key::LinkErrorsShown, plat::Variant(false));
    return bag;
}

Link makeLink(QWidget* form, const Design& design) {
    const Link link = plat::com::asInterface<Hoverel::_HyperLink>(
        plat::com::createObject(QString::fromLatin1(Hoverel::kProgId_HyperLink)));
    const auto control = controlOf(link);
    control->surface()->setParent(form);
    control->load(designBag(design));
    return link;
}

QWidget* surfaceOf(const Link& link) {
    // controlOf has already rejected an object that is not a control, but a control may still lack
    // a surface, which raises the same error.
    QWidget* surface = controlOf(link)->surface();
    if (!surface) plat::raise(plat::err::ObjectNotSet);
    return surface;
}

void activate(const Link& link) {
    int16_t button = plat::ui::button::Left;
    // reach raises ObjectNotSet for an empty link before RunOpenLink is called.
    reach(link).RunOpenLink(button);
}

Hoverel::_HyperLink& reach(const Link& link) {
    if (!link) plat::raise(plat::err::ObjectNotSet);
    return *link;
}

} // namespace Pellora::aboutLinks
