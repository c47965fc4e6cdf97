#pragma once
// The Visual Properties page: Caption, Enabled, ShowLabel and BeepOnInvalid of the first selected
// ErrInput.
#include <plat/ui/property_page.h>

class QCheckBox;
class QLineEdit;

namespace Vintrel {

class ppgVisual : public plat::ui::PropertyPage {
public:
    ppgVisual();

    void selectionChanged() override;
    void applyChanges() override;

private:
    QCheckBox* chkBeepOnInvalid_;
    QCheckBox* chkShowLabel_;
    QCheckBox* chkEnabled_;
    QLineEdit* txtCaption_;
};

} // namespace Vintrel
