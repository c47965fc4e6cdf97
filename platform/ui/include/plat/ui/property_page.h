#pragma once
// Property pages and the sheet that shows them. A control names its pages (UserControl::
// propertyPages) and makes them (createPropertyPage); the sheet shows one tab per page for the
// controls selected in a designer. Every page works on the same selection, in the designer's
// order; a page marks itself changed to have Apply enabled and is asked to apply its changes.
//
//   class ppgSample : public plat::ui::PropertyPage {
//   public:
//       ppgSample() : PropertyPage(QStringLiteral("Sample Properties")) { ... }
//       void selectionChanged() override { edit_->setText(property("Caption").toString()); }
//       void applyChanges() override { letProperty("Caption", Variant(edit_->text())); }
//   };
//
//   PropertySheet sheet({control, other});  // the pages of `control`, each editing the selection
//   sheet.show();
#include <plat/base/dispatch.h>
#include <plat/base/variant.h>

#include <QDialog>
#include <QString>
#include <QWidget>
#include <memory>
#include <plat/ui/export.h>
#include <plat/ui/window.h>
#include <vector>

class QPushButton;
class QTabWidget;

namespace plat::ui {

// The platform's standard pages, which controls name beside their own; no sheet shows them.
namespace standardpage {
inline const QString Color = QStringLiteral("StandardColor");
inline const QString Font = QStringLiteral("StandardFont");
inline const QString Picture = QStringLiteral("StandardPicture");
} // namespace standardpage

class PLAT_UI_EXPORT PropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit PropertyPage(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return caption_; }

    // The controls being edited, in the designer's order. The sheet sets them before it tells
    // the page that the selection changed.
    const std::vector<ObjectRef>& objects() const { return objects_; }
    void setObjects(std::vector<ObjectRef> objects) { objects_ = std::move(objects); }
    // The first of them; raises 424 when nothing is selected.
    ObjectRef firstObject() const;

    // Changed: the page holds edits that Apply would write.
    bool isChanged() const { return changed_; }
    void setChanged(bool changed);

    // The selection changed (or the page is about to be shown): fill the page from it.
    virtual void selectionChanged() = 0;
    // Write the page to the selection.
    virtual void applyChanges() = 0;
    // The sheet is going away.
    virtual void terminate() {}

signals:
    void changedStateChanged(bool changed);

protected:
    // A property of the first selected control by name, and its setters (value and object).
    Variant property(const QString& name) const;
    void letProperty(const QString& name, const Variant& value) const;
    void setObjectProperty(const QString& name, const ObjectRef& value) const;

    // Names an element of the page and places it, in twips of the page.
    static void place(QWidget* element, const QString& name, const TwipsRect& rect);
    // The page's own size, in twips.
    void setSizeTwips(double width, double height);

private:
    QString caption_;
    std::vector<ObjectRef> objects_;
    bool changed_ = false;
};

// A dialog with a tab per page of the first selected control and OK, Cancel and Apply. Apply is
// enabled while a page is changed; it applies each changed page and clears it. An error out of a
// page is shown in an exclamation box, and the sheet stays with that page changed.
class PLAT_UI_EXPORT PropertySheet : public QDialog {
    Q_OBJECT
public:
    // `property`: the property a designer's property list opened the sheet for; its page is the
    // current one. With none (or no page bound to it) the first page is.
    explicit PropertySheet(std::vector<ObjectRef> selection, const QString& property = QString(),
                           QWidget* parent = nullptr);
    // Tells every page it is terminated.
    ~PropertySheet() override;

    int pageCount() const;
    PropertyPage* page(int index) const;
    PropertyPage* currentPage() const;
    void setCurrentPage(int index);

    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* applyButton() const { return apply_; }

    // Applies every changed page in order; false when one failed (its error is shown, it and the
    // pages after it stay changed).
    bool applyAll();

private:
    void addPage(std::unique_ptr<PropertyPage> page);
    void updateApply();
    bool run(PropertyPage* page, void (PropertyPage::*notification)());

    QTabWidget* tabs_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* apply_ = nullptr;
    std::vector<PropertyPage*> pages_;
};

} // namespace plat::ui
