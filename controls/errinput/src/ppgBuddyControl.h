#pragma once
// The buddy page, "Buddy Properties": the first selected ErrInput's BuddyControl (one of the
// names its form offers, sorted), AlignmentTo and Shown, each as a drop-down list.
#include <plat/ui/property_page.h>

class QLabel;

namespace plat::ui {
class ComboBox;
}

namespace Vintrel {

class ppgBuddyControl final : public plat::ui::PropertyPage {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("ppgBuddyControl");

    explicit ppgBuddyControl(QWidget* parent = nullptr);

    void selectionChanged() override;
    void applyChanges() override;

    plat::ui::ComboBox* buddyControls() const { return cboBuddyControls_; }
    plat::ui::ComboBox* alignmentTo() const { return cboAlignmentTo_; }
    plat::ui::ComboBox* shown() const { return cboShown_; }

private:
    QLabel* lblBuddyControls_ = nullptr;
    plat::ui::ComboBox* cboBuddyControls_ = nullptr;
    QLabel* lblAlignmentTo_ = nullptr;
    plat::ui::ComboBox* cboAlignmentTo_ = nullptr;
    QLabel* lblShown_ = nullptr;
    plat::ui::ComboBox* cboShown_ = nullptr;
};

} // namespace Vintrel
