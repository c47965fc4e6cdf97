#pragma once
// The HyperLink Properties page: address, caption and three flags of the first selected link.
#include <plat/ui/property_page.h>

class QCheckBox;
class QLineEdit;

namespace Hoverel {

namespace pagename {
inline const QString Links = QStringLiteral("ppgLinks");
}

// The members the page reads and writes by name.
namespace prop {
inline const QString LinkAddress = QStringLiteral("LinkAddress");
inline const QString LinkActiveVisited = QStringLiteral("LinkActiveVisited");
inline const QString LinkCaption = QStringLiteral("LinkCaption");
inline const QString AutoSize = QStringLiteral("AutoSize");
inline const QString Enabled = QStringLiteral("Enabled");
} // namespace prop

class ppgLinks : public plat::ui::PropertyPage {
public:
    ppgLinks();

    void selectionChanged() override;
    void applyChanges() override;

private:
    QCheckBox* chkEnabled_;
    QCheckBox* chkAutoSize_;
    QLineEdit* txtLinkCaption_;
    QCheckBox* chkLinkActiveVisited_;
    QLineEdit* txtLinkAddress_;
};

} // namespace Hoverel
