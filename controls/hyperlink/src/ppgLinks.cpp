/*
 * Shows a HyperLink's address, caption and Enabled, AutoSize and LinkActiveVisited flags on a
 * property page, and writes them back by property name. The constructor places three check boxes,
 * two line edits and two labels at fixed positions and marks the page changed on any edit.
 * selectionChanged fills the controls from the page's property reads, and applyChanges lets each
 * value back in the same order.
 */
#include "ppgLinks.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace Hoverel {

namespace {

// A flag shows ticked when its lowest bit is set (True, -1, is).
void tick(QCheckBox* box, const plat::Variant& flag) {
    // Example: -1 and 1 both have bit 0 set and tick the box; 0 and 2 leave it clear.
    box->setCheckState((flag.toLong() & 1) ? Qt::Checked : Qt::Unchecked);
}

// Only a full tick counts, so a partly checked box gives a false flag.
plat::Variant ticked(const QCheckBox* box) { return plat::Variant(box->checkState() == Qt::Checked); }

} // namespace

ppgLinks::ppgLinks() : PropertyPage(QStringLiteral("HyperLink Properties")) {
    // Made in tab order.
    chkEnabled_ = new QCheckBox(QStringLiteral("Enabled"), this);
    chkAutoSize_ = new QCheckBox(QStringLiteral("AutoSize"), this);
    auto* lblLinkCaption = new QLabel(QStringLiteral("LinkCaption:"), this);
    txtLinkCaption_ = new QLineEdit(this);
    chkLinkActiveVisited_ = new QCheckBox(QStringLiteral("LinkActiveVisited"), this);
    auto* lblLinkAddress = new QLabel(QStringLiteral("LinkAddress:"), this);
    txtLinkAddress_ = new QLineEdit(this);
    // The second argument is the control's form name, which differs from the member name that
    // holds it.
    place(chkEnabled_, QStringLiteral("chkEnabled"), {90, 120, 2700, 285});
    place(chkAutoSize_, QStringLiteral("chkAutoSize"), {90, 770, 2700, 285});
    place(lblLinkCaption, QStringLiteral("lblLinkCaption"), {90, 1425, 5730, 240});
    place(txtLinkCaption_, QStringLiteral("txtLinkCaption"), {90, 1670, 5730, 330});
    place(chkLinkActiveVisited_, QStringLiteral("chkLinkActiveVisited"), {2940, 120, 2700, 285});
    place(lblLinkAddress, QStringLiteral("lblLinkAddress"), {90, 2115, 5730, 240});
    place(txtLinkAddress_, QStringLiteral("txtLinkAddress"), {90, 2372, 5730, 330});
    setSizeTwips(5925, 3495);

    // Every edit, the page's own fill included, marks the page changed.
    for (QCheckBox* box : {chkEnabled_, chkAutoSize_, chkLinkActiveVisited_})
        connect(box, &QCheckBox::stateChanged, this, [this] { setChanged(true); });
    for (QLineEdit* text : {txtLinkCaption_, txtLinkAddress_})
        connect(text, &QLineEdit::textChanged, this, [this] { setChanged(true); });
}

void ppgLinks::selectionChanged() {
    txtLinkAddress_->setText(property(prop::LinkAddress).toString());
    tick(chkLinkActiveVisited_, property(prop::LinkActiveVisited));
    txtLinkCaption_->setText(property(prop::LinkCaption).toString());
    tick(chkAutoSize_, property(prop::AutoSize));
    tick(chkEnabled_, property(prop::Enabled));
}

void ppgLinks::applyChanges() {
    // Written in the order selectionChanged reads them. Each flag goes back as a bool Variant
    // built from the tick, whatever numeric value was read.
    letProperty(prop::LinkAddress, plat::Variant(txtLinkAddress_->text()));
    letProperty(prop::LinkActiveVisited, ticked(chkLinkActiveVisited_));
    letProperty(prop::LinkCaption, plat::Variant(txtLinkCaption_->text()));
    letProperty(prop::AutoSize, ticked(chkAutoSize_));
    letProperty(prop::Enabled, ticked(chkEnabled_));
}

} // namespace Hoverel
