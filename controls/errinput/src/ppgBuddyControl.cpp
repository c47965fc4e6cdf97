/*
 * Shows and edits three members of the first selected ErrInput as drop-down lists. BuddyControl is
 * filled from the names its collectBuddyNames gives, sorted, while AlignmentTo and Shown come from
 * fixed name lists whose entry n stands for value n. selectionChanged reads the members, picks the
 * matching entries and clears the changed mark; a click on any list sets it again. applyChanges
 * writes BuddyControl as the chosen name or an empty string, and writes the other two only when
 * their list has a current entry.
 */
#include "ppgBuddyControl.h"

#include <Vintrel/ErrInput.h>

#include <plat/base/error.h>
#include <plat/base/val.h>
#include <plat/ui/combobox.h>

#include <QLabel>
#include <array>

namespace Vintrel {

namespace {

const QString Caption = QStringLiteral("Buddy Properties");
const QString BuddyControl = QStringLiteral("BuddyControl");
const QString AlignmentTo = QStringLiteral("AlignmentTo");
const QString Shown = QStringLiteral("Shown");

// Entry n of each list stands for the value n, and begins with its digit.
constexpr std::array<const char*, 7> Sides{"Align None",   "Align Left",      "Align Right",       "Align Top",
                                           "Align Bottom", "Align Top Right", "Align Bottom Right"};
constexpr std::array<const char*, 2> Orders{"Shown Left To Right", "Shown Right To Left"};

// Rebuilds the list as "n - name" entries, so entry i begins with the digit i. Both lists here
// have at most 7 names, so each index is one digit, which valueOf relies on. For example, current
// 3 with Sides makes "3 - Align Top" current, and current 9 leaves no entry current.
template <size_t N>
void fill(plat::ui::ComboBox* list, const std::array<const char*, N>& names, int32_t current) {
    list->clear();
    for (size_t i = 0; i < N; ++i) list->addEntry(QStringLiteral("%1 - %2").arg(i).arg(QLatin1String(names[i])));
    // A value no entry stands for (the setters take any) leaves no entry current.
    list->setListIndex(current >= 0 && current < int32_t(N) ? current : -1);
}

// The value of the current entry; none when no entry is current.
std::optional<int32_t> valueOf(const plat::ui::ComboBox* list) {
    if (list->listIndex() < 0) return std::nullopt;
    // Reads the leading digit of the entry text, not the index; these two lists are not sorted, so
    // both agree, and "2 - Align Right" gives 2.
    return int32_t(plat::val(list->entry(list->listIndex()).left(1)));
}

} // namespace

ppgBuddyControl::ppgBuddyControl(QWidget* parent) : PropertyPage(Caption, parent) {
    lblBuddyControls_ = new QLabel(QStringLiteral("BuddyControl:"), this);
    place(lblBuddyControls_, QStringLiteral("lblBuddyControls"), {90, 135, 2700, 240});
    cboBuddyControls_ = new plat::ui::ComboBox(this);
    // Only the buddy names are sorted, so selectionChanged finds the current name by its text
    // rather than by its position in collectBuddyNames.
    cboBuddyControls_->setSorted(true);
    place(cboBuddyControls_, QStringLiteral("cboBuddyControls"), {90, 405, 2730, 315});
    lblAlignmentTo_ = new QLabel(QStringLiteral("AlignmentTo:"), this);
    place(lblAlignmentTo_, QStringLiteral("lblAlignmentTo"), {90, 1065, 2700, 240});
    cboAlignmentTo_ = new plat::ui::ComboBox(this);
    place(cboAlignmentTo_, QStringLiteral("cboAlignmentTo"), {90, 1327, 2730, 315});
    lblShown_ = new QLabel(QStringLiteral("Shown:"), this);
    place(lblShown_, QStringLiteral("lblShown"), {90, 1995, 2700, 240});
    cboShown_ = new plat::ui::ComboBox(this);
    place(cboShown_, QStringLiteral("cboShown"), {90, 2250, 2730, 315});
    setSizeTwips(2910, 2655);
    // A click on any of the three lists marks the page changed.
    for (plat::ui::ComboBox* list : {cboBuddyControls_, cboAlignmentTo_, cboShown_})
        connect(list, &plat::ui::ComboBox::clicked, this, [this] { setChanged(true); });
}

void ppgBuddyControl::selectionChanged() {
    // The buddy names come from the ErrInput itself, so a first object of any other type raises
    // MemberNotSupported.
    auto control = std::dynamic_pointer_cast<ErrInput>(firstObject());
    if (!control) plat::raise(plat::err::MemberNotSupported);
    const QString buddy = property(BuddyControl).toString();
    cboBuddyControls_->clear();
    for (const QString& name : control->collectBuddyNames()) cboBuddyControls_->addEntry(name);
    // Exact text search; a BuddyControl value not among the offered names leaves -1, so no entry
    // is current.
    int current = -1;
    for (int i = 0; i < cboBuddyControls_->entryCount() && current < 0; ++i)
        if (cboBuddyControls_->entry(i) == buddy) current = i;
    cboBuddyControls_->setListIndex(current);
    fill(cboAlignmentTo_, Sides, property(AlignmentTo).toLong());
    fill(cboShown_, Orders, property(Shown).toLong());
    // Cleared last, after all the programmatic fills, so the page starts unchanged.
    setChanged(false);
}

void ppgBuddyControl::applyChanges() {
    const int buddy = cboBuddyControls_->listIndex();
    // No current buddy entry writes an empty string, unlike the two lists below, which then write
    // nothing.
    letProperty(BuddyControl, plat::Variant(buddy < 0 ? QString() : cboBuddyControls_->entry(buddy)));
    // A list left without a current entry keeps the control's value.
    if (const auto side = valueOf(cboAlignmentTo_)) letProperty(AlignmentTo, plat::Variant(*side));
    if (const auto order = valueOf(cboShown_)) letProperty(Shown, plat::Variant(*order));
}

} // namespace Vintrel
