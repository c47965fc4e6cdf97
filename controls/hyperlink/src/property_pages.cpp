// The property pages HyperLink names, and the pages a designer's property list opens.
#include <Hoverel/HyperLinkControl.h>

#include "ppgLinks.h"

#include <plat/ui/property_page.h>

namespace Hoverel {

QStringList HyperLink::propertyPages() const {
    return {pagename::Links, plat::ui::standardpage::Color, plat::ui::standardpage::Font,
            plat::ui::standardpage::Picture};
}

QString HyperLink::propertyPageOf(const QString& property) const {
    for (const QString& bound : {prop::LinkAddress, prop::LinkCaption})
        if (property.compare(bound, Qt::CaseInsensitive) == 0) return pagename::Links;
    return {};
}

std::unique_ptr<plat::ui::PropertyPage> HyperLink::createPropertyPage(const QString& name) const {
    if (name == pagename::Links) return std::make_unique<ppgLinks>();
    return nullptr;
}

} // namespace Hoverel
