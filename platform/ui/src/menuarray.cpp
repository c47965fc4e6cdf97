/*
 * MenuArray adds actions to one QMenu and addresses them by 0-based index, keeping for each its
 * QAction and a checked flag that the caller sets. A caption of "-" becomes a separator and reads
 * back as "-". Triggering an item, from the menu or through choose, restores the stored check
 * state and then emits clicked with the index.
 */
#include <plat/ui/menuarray.h>

#include <QAction>
#include <QMenu>

namespace plat::ui {

MenuArray::MenuArray(QMenu* menu, QObject* parent) : QObject(parent), menu_(menu) {}

const MenuArray::Item* MenuArray::item(int index) const {
    // Every index-taking method goes through here: an index out of range gives null, and the call
    // then does nothing or returns a default.
    return index >= 0 && index < int(items_.size()) ? &items_[size_t(index)] : nullptr;
}

int MenuArray::add(const QString& caption, const QKeySequence& shortcut) {
    // The action is parented to the menu, which owns it.
    auto* action = new QAction(menu_);
    action->setShortcut(shortcut);
    menu_->addAction(action);
    const int index = int(items_.size());
    items_.push_back({action, false});
    showCaption(items_.back(), caption);
    // The handler looks the item up by index rather than keeping a reference into items_, which
    // later push_backs may move.
    connect(action, &QAction::triggered, this, [this, index] {
        Item& it = items_[size_t(index)];
        // Qt toggles a checkable item by itself; the check mark is the caller's to set.
        it.action->setChecked(it.checked);
        emit clicked(index);
    });
    return index;
}

void MenuArray::showCaption(Item& it, const QString& caption) {
    // A separator keeps no text: styles draw a separator's text as a heading ("-").
    const bool separator = caption == QLatin1String("-");
    it.action->setSeparator(separator);
    it.action->setText(separator ? QString() : caption);
}

QString MenuArray::caption(int index) const {
    const Item* it = item(index);
    if (!it) return QString();
    // A separator reads back as "-" because its text was cleared.
    return it->action->isSeparator() ? QStringLiteral("-") : it->action->text();
}

void MenuArray::setCaption(int index, const QString& caption) {
    if (item(index)) showCaption(items_[size_t(index)], caption);
}

bool MenuArray::isChecked(int index) const {
    const Item* it = item(index);
    return it && it->checked;
}

void MenuArray::setChecked(int index, bool on) {
    if (!item(index)) return;
    Item& it = items_[size_t(index)];
    it.checked = on;
    // Checkable only while checked, so that an unchecked item shows no check box.
    it.action->setCheckable(on);
    it.action->setChecked(on);
}

bool MenuArray::isEnabled(int index) const {
    const Item* it = item(index);
    return it && it->action->isEnabled();
}

void MenuArray::setEnabled(int index, bool on) {
    if (const Item* it = item(index)) it->action->setEnabled(on);
}

bool MenuArray::isVisible(int index) const {
    const Item* it = item(index);
    return it && it->action->isVisible();
}

void MenuArray::setVisible(int index, bool on) {
    if (const Item* it = item(index)) it->action->setVisible(on);
}

QKeySequence MenuArray::shortcut(int index) const {
    const Item* it = item(index);
    return it ? it->action->shortcut() : QKeySequence();
}

void MenuArray::setShortcut(int index, const QKeySequence& shortcut) {
    if (const Item* it = item(index)) it->action->setShortcut(shortcut);
}

QAction* MenuArray::action(int index) const {
    const Item* it = item(index);
    return it ? it->action : nullptr;
}

void MenuArray::choose(int index) {
    const Item* it = item(index);
    // Separators, disabled items and hidden items are not chosen; otherwise trigger runs the same
    // handler as a menu click.
    if (!it || it->action->isSeparator() || !it->action->isEnabled() || !it->action->isVisible()) return;
    it->action->trigger();
}

} // namespace plat::ui
