#pragma once
// The ImageLists page: which image list of the form the first selected ErrInput takes its icon
// pictures from, and the keys or numbers of its normal and flashed pictures.
#include <plat/base/dispatch.h>
#include <plat/ui/property_page.h>

class QLineEdit;
class QListWidget;

namespace plat::ui {
class ComboBox;
}

namespace Vintrel {

class ppgImageList : public plat::ui::PropertyPage {
public:
    ppgImageList();

    void selectionChanged() override;
    void applyChanges() override;
    void terminate() override;

private:
    // The selected entry of the image lists; empty when none is selected.
    QString selectedEntry() const;
    void listPicked();
    void keyPicked(plat::ui::ComboBox* list, QLineEdit* text);
    void keyTyped(QLineEdit* text, plat::ui::ComboBox* list);

    QListWidget* lstImageLists_;
    QLineEdit* txtIconImage_;
    QLineEdit* txtIconImageFlashed_;
    plat::ui::ComboBox* cboIconImage_;
    plat::ui::ComboBox* cboIconImageFlashed_;

    // The entry that matched the control's image list at the last fill; empty when none did.
    QString currentListName_;
    // The image list whose keys the drop-down lists show.
    plat::ObjectRef listRef_;
};

} // namespace Vintrel
