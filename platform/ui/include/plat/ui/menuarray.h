#pragma once
// A run of menu items addressed by index, with one click notice for all: each item has a
// caption ("-" makes a separator), a check mark, enabled and visible states and a shortcut.
// Choosing an item never changes its check mark by itself.
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <plat/ui/export.h>
#include <vector>

class QAction;
class QMenu;

namespace plat::ui {

class PLAT_UI_EXPORT MenuArray : public QObject {
    Q_OBJECT
public:
    // The items are appended to `menu`, after what it holds.
    explicit MenuArray(QMenu* menu, QObject* parent = nullptr);

    // Appends an item; returns its index (from 0).
    int add(const QString& caption, const QKeySequence& shortcut = QKeySequence());
    int count() const { return int(items_.size()); }

    // Reads of an index that is not there give empty or false; writes to it do nothing.
    QString caption(int index) const;
    void setCaption(int index, const QString& caption);
    bool isChecked(int index) const;
    void setChecked(int index, bool on);
    bool isEnabled(int index) const;
    void setEnabled(int index, bool on);
    bool isVisible(int index) const;
    void setVisible(int index, bool on);
    QKeySequence shortcut(int index) const;
    void setShortcut(int index, const QKeySequence& shortcut);
    QAction* action(int index) const;

    // What a user's choice of the item does: clicked(index), when it is enabled and visible
    // and not a separator.
    void choose(int index);

signals:
    void clicked(int index);

private:
    struct Item {
        QAction* action;
        bool checked;
    };
    const Item* item(int index) const;
    void showCaption(Item& item, const QString& caption);

    QMenu* menu_;
    std::vector<Item> items_;
};

} // namespace plat::ui
