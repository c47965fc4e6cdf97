/*
 * Shows Caption, Enabled, ShowLabel and BeepOnInvalid of the first selected ErrInput as one text
 * box and three check boxes. selectionChanged copies each member into its box, and any flag value
 * becomes either ticked or unticked. applyChanges writes all four back, whether or not they were
 * edited.
 */
#include "ppgVisual.h"

#include "page_names.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace Vintrel {

namespace {

// Only a ticked box gives True; a greyed one gives False.
plat::Variant ticked(const QCheckBox* box) { return plat::Variant(box->checkState() == Qt::Checked); }

void tick(QCheckBox* box, const plat::Variant& value) {
    // Any value that toBool reads as true ticks the box. The page itself only ever sets ticked or
    // unticked.
    box->setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
}

} // namespace

ppgVisual::ppgVisual() : PropertyPage(pagecaption::Visual) {
    chkBeepOnInvalid_ = new QCheckBox(QStringLiteral("BeepOnInvalid"), this);
    chkShowLabel_ = new QCheckBox(QStringLiteral("ShowLabel"), this);
    chkEnabled_ = new QCheckBox(QStringLiteral("Enabled"), this);
    auto* lblCaption = new QLabel(QStringLiteral("Caption:"), this);
    txtCaption_ = new QLineEdit(this);
    place(chkBeepOnInvalid_, QStringLiteral("chkBeepOnInvalid"), {90, 120, 2700, 285});
    place(chkShowLabel_, QStringLiteral("chkShowLabel"), {90, 770, 2700, 285});
    place(chkEnabled_, QStringLiteral("chkEnabled"), {90, 1420, 2700, 285});
    place(lblCaption, QStringLiteral("lblCaption"), {90, 2070, 2700, 240});
    place(txtCaption_, QStringLiteral("txtCaption"), {90, 2320, 2700, 330});
    setSizeTwips(2880, 2740);

    // Every change, the page's own fill included, marks the page changed.
    for (QCheckBox* box : {chkBeepOnInvalid_, chkShowLabel_, chkEnabled_})
        connect(box, &QCheckBox::stateChanged, this, [this] { setChanged(true); });
    connect(txtCaption_, &QLineEdit::textChanged, this, [this] { setChanged(true); });
}

void ppgVisual::selectionChanged() {
    // Caption is read as text, and the three flags go through tick.
    txtCaption_->setText(property(prop::Caption).toString());
    tick(chkEnabled_, property(prop::Enabled));
    tick(chkShowLabel_, property(prop::ShowLabel));
    tick(chkBeepOnInvalid_, property(prop::BeepOnInvalid));
}

void ppgVisual::applyChanges() {
    // All four members are written on every apply, including any the user left alone.
    letProperty(prop::Caption, plat::Variant(txtCaption_->text()));
    letProperty(prop::Enabled, ticked(chkEnabled_));
    letProperty(prop::ShowLabel, ticked(chkShowLabel_));
    letProperty(prop::BeepOnInvalid, ticked(chkBeepOnInvalid_));
}

} // namespace Vintrel
