#pragma once
// The Custom Ascii Set page: the 256 codes of the first selected ErrInput's custom set, the
// invalid ones marked.
#include <plat/ui/property_page.h>

class QLabel;
class QListWidget;

namespace Vintrel {

class ppgCustomAsciiSet : public plat::ui::PropertyPage {
public:
    ppgCustomAsciiSet();

    void selectionChanged() override;
    void applyChanges() override;
    void terminate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markFrom(const QString& flags);
    void markAll(bool invalid);
    void makeFirstCurrent();
    void describeCurrent();

    QLabel* lblAscii_;
    QListWidget* lstCr_;
    // The flags as last read from the control, set to the defaults, or applied.
    QString workingFlags_;
    // True while the page sets marks itself: those are no edits.
    bool filling_ = false;
};

} // namespace Vintrel
