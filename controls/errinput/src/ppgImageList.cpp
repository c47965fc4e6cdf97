/*
 * Lets the user pick, for the first selected ErrInput, one of its form's ImageList controls and
 * the keys of its normal and flashed icon pictures. selectionChanged lists "[None]" plus every
 * ImageList control on the parent form and finds the one the control's ImageList member names,
 * either as an object or by name. For a match, it fills both drop-down lists with that list's
 * picture keys, or their numbers when a key is empty. Each text box and its drop-down list follow
 * each other. Reading failures are skipped through skipOnFailure, so the page still shows whatever
 * it could read. applyChanges writes all three members, then refills.
 */
#include "ppgImageList.h"

#include "page_names.h"

#include <Vintrel/ErrInput.h>

#include <plat/base/skip_on_failure.h>
#include <plat/ui/combobox.h>
#include <plat/ui/form_controls.h>
#include <plat/ui/image_list_control.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace Vintrel {

namespace {

const QString NoListEntry = QStringLiteral("[None]");
const QString ImageListType = QStringLiteral("ImageList");

// Exact, case-sensitive comparison; the first match wins, and -1 means no entry has this text.
int findEntry(const plat::ui::ComboBox* list, const QString& text) {
    for (int i = 0; i < list->entryCount(); ++i)
        if (list->entry(i) == text) return i;
    return -1;
}

} // namespace

ppgImageList::ppgImageList() : PropertyPage(pagecaption::ImageList) {
    auto* lblImageList = new QLabel(QStringLiteral("ImageLists:"), this);
    auto* lblIconImage = new QLabel(QStringLiteral("IconImage:"), this);
    txtIconImage_ = new QLineEdit(this);
    auto* lblIconImageFlashed = new QLabel(QStringLiteral("IconImageFlashed:"), this);
    txtIconImageFlashed_ = new QLineEdit(this);
    cboIconImage_ = new plat::ui::ComboBox(this);
    cboIconImageFlashed_ = new plat::ui::ComboBox(this);
    lstImageLists_ = new QListWidget(this);
    lstImageLists_->setSelectionMode(QAbstractItemView::SingleSelection);
    place(lblImageList, QStringLiteral("lblImageList"), {90, 135, 2700, 240});
    place(lstImageLists_, QStringLiteral("lstImageLists"), {90, 405, 2715, 2400});
    place(lblIconImage, QStringLiteral("lblIconImage"), {90, 2940, 2700, 240});
    place(txtIconImage_, QStringLiteral("txtIconImage"), {90, 3195, 2700, 330});
    place(cboIconImage_, QStringLiteral("cboIconImage"), {2865, 3210, 2730, 315});
    place(lblIconImageFlashed, QStringLiteral("lblIconImageFlashed"), {90, 3600, 2700, 240});
    place(txtIconImageFlashed_, QStringLiteral("txtIconImageFlashed"), {90, 3840, 2700, 330});
    place(cboIconImageFlashed_, QStringLiteral("cboIconImageFlashed"), {2865, 3855, 2730, 315});
    setSizeTwips(5685, 4260);

    connect(lstImageLists_, &QListWidget::itemSelectionChanged, this, [this] { listPicked(); });
    connect(cboIconImage_, &plat::ui::ComboBox::clicked, this, [this] { keyPicked(cboIconImage_, txtIconImage_); });
    connect(cboIconImageFlashed_, &plat::ui::ComboBox::clicked, this,
            [this] { keyPicked(cboIconImageFlashed_, txtIconImageFlashed_); });
    connect(txtIconImage_, &QLineEdit::textChanged, this, [this] { keyTyped(txtIconImage_, cboIconImage_); });
    connect(txtIconImageFlashed_, &QLineEdit::textChanged, this,
            [this] { keyTyped(txtIconImageFlashed_, cboIconImageFlashed_); });
}

QString ppgImageList::selectedEntry() const {
    const QList<QListWidgetItem*> selected = lstImageLists_->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
}

// Compared with the name matched at the last fill, so picking that list again clears the mark.
// "[None]" always marks it, because currentListName_ is empty rather than "[None]" when no list
// matched.
void ppgImageList::listPicked() { setChanged(selectedEntry() != currentListName_); }

void ppgImageList::keyPicked(plat::ui::ComboBox* list, QLineEdit* text) {
    setChanged(true);
    // Copies the picked entry into the text box; nothing is copied when no entry is current.
    if (list->listIndex() >= 0) text->setText(list->entry(list->listIndex()));
}

void ppgImageList::keyTyped(QLineEdit* text, plat::ui::ComboBox* list) {
    setChanged(true);
    const int found = findEntry(list, text->text());
    // Only an exact entry text moves the list; a partial or unknown text leaves the current entry,
    // and the entry already current is not set again.
    if (found >= 0 && found != list->listIndex()) list->setListIndex(found);
}

void ppgImageList::selectionChanged() {
    // Cleared first so a match from an earlier fill does not carry over.
    currentListName_.clear();
    const plat::ui::FormControls* form = nullptr;
    // A failure while getting the control or its form leaves form null, and the page then offers
    // only "[None]".
    plat::skipOnFailure([&] {
        auto control = std::dynamic_pointer_cast<ErrInput>(firstObject());
        if (control) form = control->GetParentForm();
    });
    lstImageLists_->clear();
    // Row 0 is always "[None]", so setCurrentRow(0) and item(0) below refer to it.
    lstImageLists_->addItem(NoListEntry);
    if (form) {
        for (const plat::ui::FormControl& control : form->controls()) {
            if (control.typeName != ImageListType) continue;
            const QString entry = control.displayName();
            lstImageLists_->addItem(entry);
            // An object value matches when the form control holding that object has a name equal
            // to this entry; a text value is compared with the entry directly. If several entries
            // match, the last one is kept.
            plat::skipOnFailure([&] {
                const plat::Variant chosen = property(prop::ImageList);
                bool matches = false;
                if (chosen.isObject()) {
                    listRef_ = chosen.toObject();
                    const plat::ui::FormControl* held = form->findObject(listRef_);
                    matches = held && entry == held->name;
                } else {
                    matches = entry == chosen.toString();
                }
                if (matches) currentListName_ = entry;
            });
        }
    }
    // listRef_ served only the comparisons above; below it is set again from the matched name.
    listRef_.reset();

    // No match selects "[None]"; the key lists are refilled only when some list matched.
    if (currentListName_.isEmpty()) {
        lstImageLists_->setCurrentRow(0);
    } else {
        plat::skipOnFailure([&] {
            const auto found = lstImageLists_->findItems(currentListName_, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (!found.isEmpty()) lstImageLists_->setCurrentItem(found.front());
        });
        cboIconImage_->clear();
        cboIconImageFlashed_->clear();
        plat::skipOnFailure([&] {
            // An array member is asked for as "Name(index)".
            const plat::ui::FormControl* list = form ? form->lookup(currentListName_) : nullptr;
            if (list) listRef_ = list->object;
        });
        // Pictures are numbered from 1, so three pictures keyed "a", "" and "c" give the entries
        // "a", "2" and "c". Nothing is added when "[None]" is the selected row or the looked-up
        // object is not an image list control.
        auto images = std::dynamic_pointer_cast<plat::ui::ImageListControl>(listRef_);
        if (images && !lstImageLists_->item(0)->isSelected()) {
            for (int i = 1; i <= images->images().count(); ++i) {
                const QString key = images->images().keyAt(i);
                const QString entry = key.isEmpty() ? QString::number(i) : key;
                cboIconImage_->addEntry(entry);
                cboIconImageFlashed_->addEntry(entry);
            }
        }
    }
    // Read separately, so a failure on one member still fills the other box.
    plat::skipOnFailure([&] { txtIconImageFlashed_->setText(property(prop::IconImageFlashed).toString()); });
    plat::skipOnFailure([&] { txtIconImage_->setText(property(prop::IconImage).toString()); });
    // Cleared after the fill, because setting the boxes sends textChanged, and keyTyped marks the
    // page changed.
    setChanged(false);
    lstImageLists_->setFocus();
}

void ppgImageList::applyChanges() {
    letProperty(prop::ImageList, plat::Variant(selectedEntry()));
    letProperty(prop::IconImage, plat::Variant(txtIconImage_->text()));
    letProperty(prop::IconImageFlashed, plat::Variant(txtIconImageFlashed_->text()));
    // Refills from the control, so the page shows the values as the control kept them and the
    // changed mark is cleared.
    selectionChanged();
}

// Drops the rows and the held image-list reference.
void ppgImageList::terminate() {
    lstImageLists_->clear();
    listRef_.reset();
}

} // namespace Vintrel
