#include <plat/ui/combobox.h>

#include <algorithm>

namespace plat::ui {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    // The form sets the width; Qt would otherwise measure every entry for a width nobody reads.
    // The entries have no icons: no icon room keeps the height the text's.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setIconSize(QSize(0, 0));
    connect(this, &QComboBox::activated, this, [this] { emit clicked(); });
}

int ComboBox::addEntry(const QString& text) {
    int at = count();
    if (sorted_) {
        // Binary search for the first entry that sorts after text.
        int lo = 0, hi = count();
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (QString::compare(itemText(mid), text, Qt::CaseInsensitive) <= 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        at = lo;
    }
    // A new entry never selects itself (Qt selects the first entry of an empty list).
    const bool none = currentIndex() == -1;
    insertItem(at, text);
    if (none) setCurrentIndex(-1);
    return at;
}

void ComboBox::addEntries(QStringList texts) {
    if (texts.isEmpty()) return;
    // Entries merged into a sorted list go one by one.
    if (sorted_ && count() > 0) {
        for (const QString& text : texts) addEntry(text);
        return;
    }
    // Stable, so that equal entries keep their order as one-by-one adding does; a font list
    // comes in order already.
    const auto byText = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    if (sorted_ && !std::is_sorted(texts.begin(), texts.end(), byText))
        std::stable_sort(texts.begin(), texts.end(), byText);
    const bool none = currentIndex() == -1;
    insertItems(count(), texts);
    if (none) setCurrentIndex(-1);
}

void ComboBox::removeEntry(int index) {
    if (index < 0 || index >= count()) return;
    // Removing the selected entry leaves nothing selected.
    const bool selected = index == currentIndex();
    removeItem(index);
    if (selected) setCurrentIndex(-1);
}

void ComboBox::setListIndex(int index) {
    if (index < 0 || index >= count()) {
        if (currentIndex() == -1) return;
        setCurrentIndex(-1);
    } else {
        setCurrentIndex(index);
    }
    emit clicked();
}

int ComboBox::findExact(const QString& text, int after) const {
    const int n = count();
    if (n == 0) return -1;
    const int start = after >= 0 && after < n ? after + 1 : 0;
    for (int k = 0; k < n; ++k) {
        const int i = (start + k) % n;
        if (QString::compare(itemText(i), text, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

double ComboBox::fontSize() const { return font().pointSizeF(); }

void ComboBox::setFontSize(double points) {
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
    resize(width(), sizeHint().height());
}

} // namespace plat::ui
