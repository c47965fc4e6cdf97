/*
 * Provides property pages that read and write properties of a selection, and the dialog that hosts
 * them as tabs. A page reaches its objects through the first one only, via invoke with get, let or
 * set call kinds, and reports edits through setChanged, whose signal the sheet uses to enable
 * Apply. The sheet builds its pages from the first selected control, fills each with
 * selectionChanged, applies changed pages on OK or Apply, and calls terminate on each page when
 * destroyed.
 */
#include <plat/ui/property_page.h>

#include <plat/base/error.h>
#include <plat/ui/messagebox.h>
#include <plat/ui/units.h>
#include <plat/ui/user_control.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace plat::ui {

namespace {

const QString SheetTitle = QStringLiteral("Property Pages");

bool isStandardPage(const QString& name) {
    return name.compare(standardpage::Color, Qt::CaseInsensitive) == 0 ||
           name.compare(standardpage::Font, Qt::CaseInsensitive) == 0 ||
           name.compare(standardpage::Picture, Qt::CaseInsensitive) == 0;
}

} // namespace

// Pages ---------------------------------------------------------------------------------------

PropertyPage::PropertyPage(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {}

ObjectRef PropertyPage::firstObject() const {
    // Raises ObjectRequired when the selection is empty or its first entry is null, so every
    // property access below fails the same way.
    if (objects_.empty() || !objects_.front()) plat::raise(err::ObjectRequired);
    return objects_.front();
}

void PropertyPage::setChanged(bool changed) {
    // The signal fires only on a real change, so repeated calls with the same value do not refresh
    // Apply again.
    if (changed_ == changed) return;
    changed_ = changed;
    emit changedStateChanged(changed);
}

Variant PropertyPage::property(const QString& name) const {
    std::vector<Variant> none;
    return firstObject()->invoke(name, CallKind::PropertyGet, none);
}

void PropertyPage::letProperty(const QString& name, const Variant& value) const {
    std::vector<Variant> args{value};
    firstObject()->invoke(name, CallKind::PropertyLet, args);
}

void PropertyPage::setObjectProperty(const QString& name, const ObjectRef& value) const {
    std::vector<Variant> args{Variant(value)};
    firstObject()->invoke(name, CallKind::PropertySet, args);
}

void PropertyPage::place(QWidget* element, const QString& name, const TwipsRect& rect) {
    element->setObjectName(name);
    setTwipsRect(element, rect);
}

void PropertyPage::setSizeTwips(double width, double height) {
    // Twips become whole pixels by rounding, and the result is only a minimum, so the layout may
    // still grow the page.
    setMinimumSize(int(std::lround(twipsToPixels(width))), int(std::lround(twipsToPixels(height))));
}

// The sheet -----------------------------------------------------------------------------------

PropertySheet::PropertySheet(std::vector<ObjectRef> selection, const QString& property, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(SheetTitle);
    tabs_ = new QTabWidget(this);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    apply_ = new QPushButton(QStringLiteral("&Apply"), this);
    ok_->setDefault(true);
    apply_->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(apply_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, [this] {
        // OK closes only when every changed page applied without error; otherwise the sheet stays
        // open on the failing page.
        if (applyAll()) accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, [this] { applyAll(); });

    // The pages are the first control's; each edits the whole selection.
    auto* control = selection.empty() ? nullptr : dynamic_cast<UserControl*>(selection.front().get());
    // Without a user control first in the selection the sheet has no pages.
    if (!control) return;
    const QString opened = property.isEmpty() ? QString() : control->propertyPageOf(property);
    int openedIndex = 0;
    for (const QString& name : control->propertyPages()) {
        if (isStandardPage(name)) continue;
        std::unique_ptr<PropertyPage> page = control->createPropertyPage(name);
        if (!page) continue;
        page->setObjects(selection);
        // pageCount before addPage is the index this page is about to get; with no match, or no
        // property named, the first tab opens.
        if (!opened.isEmpty() && name.compare(opened, Qt::CaseInsensitive) == 0) openedIndex = pageCount();
        addPage(std::move(page));
    }
    tabs_->setCurrentIndex(openedIndex);
    // Every page is filled before the sheet shows; a page may stay changed after its fill.
    for (PropertyPage* page : pages_) run(page, &PropertyPage::selectionChanged);
    // Run after the fill so that pages left changed by it enable Apply at once.
    updateApply();
}

PropertySheet::~PropertySheet() {
    for (PropertyPage* page : pages_) run(page, &PropertyPage::terminate);
}

void PropertySheet::addPage(std::unique_ptr<PropertyPage> page) {
    PropertyPage* p = page.release(); // the tab owns it
    tabs_->addTab(p, p->caption());
    pages_.push_back(p);
    connect(p, &PropertyPage::changedStateChanged, this, [this] { updateApply(); });
}

int PropertySheet::pageCount() const { return int(pages_.size()); }

PropertyPage* PropertySheet::page(int index) const {
    return index >= 0 && index < pageCount() ? pages_[size_t(index)] : nullptr;
}

PropertyPage* PropertySheet::currentPage() const { return qobject_cast<PropertyPage*>(tabs_->currentWidget()); }

void PropertySheet::setCurrentPage(int index) { tabs_->setCurrentIndex(index); }

void PropertySheet::updateApply() {
    bool any = false;
    for (PropertyPage* page : pages_) any = any || page->isChanged();
    apply_->setEnabled(any);
}

bool PropertySheet::run(PropertyPage* page, void (PropertyPage::*notification)()) {
    QString description;
    try {
        (page->*notification)();
        return true;
    } catch (const AutoError& e) {
        description = e.description();
    } catch (const std::exception& e) {
        // Exceptions of other types are not caught here and leave run.
        description = QString::fromLocal8Bit(e.what());
    }
    msgBox(description, mb::OkOnly | mb::Exclamation, windowTitle(), this);
    return false;
}

bool PropertySheet::applyAll() {
    for (PropertyPage* page : pages_) {
        if (!page->isChanged()) continue;
        // Pages apply in tab order; the first failure switches to that page and stops, leaving it
        // and the later pages still changed.
        if (!run(page, &PropertyPage::applyChanges)) {
            tabs_->setCurrentWidget(page);
            return false;
        }
        // Clearing the flag emits changedStateChanged, which updates Apply.
        page->setChanged(false);
    }
    return true;
}

} // namespace plat::ui
