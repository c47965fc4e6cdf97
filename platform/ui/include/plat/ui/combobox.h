#pragma once
// A drop-down list (no editing) with an optionally sorted list, the system's exact search
// without regard to case, and a click notice for every selection.
#include <QComboBox>
#include <plat/ui/export.h>

namespace plat::ui {

class PLAT_UI_EXPORT ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    // Sorted lists place each added entry in order, without regard to case (after equal ones).
    bool isSorted() const { return sorted_; }
    void setSorted(bool on) { sorted_ = on; }

    // Adds an entry (at the end, or in order when sorted); returns its index.
    int addEntry(const QString& text);
    // Adds entries as addEntry does one by one, in one insertion where it can: a font list
    // holds thousands.
    void addEntries(QStringList texts);
    void removeEntry(int index);
    QString entry(int index) const { return itemText(index); }
    int entryCount() const { return count(); }

    // The selected index, -1 for none. Setting it raises clicked(), also for the index already
    // selected; an index out of range selects nothing (and raises nothing when nothing was).
    int listIndex() const { return currentIndex(); }
    void setListIndex(int index);

    // The index of the first entry equal to text without regard to case, searching from the
    // entry after `after` to the end and on from the top back to `after`; -1 searches the whole
    // list from the top. -1 when no entry matches.
    int findExact(const QString& text, int after = -1) const;

    // The size of the text in points. The list's height follows it; its width stays.
    double fontSize() const;
    void setFontSize(double points);

signals:
    // The selection was made by the user or set by code.
    void clicked();

private:
    bool sorted_ = false;
};

} // namespace plat::ui
