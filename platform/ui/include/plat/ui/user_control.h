#pragma once
// Hosting controls: a control is an object with a surface widget that its container places on a
// form. The container answers the control's ambient questions (font, user mode) and hears which
// persisted property changed; the control starts either as a new instance or from the property
// bag its container saved, and saves itself into one.
//
//   class Picker : public plat::ui::UserControl {
//       void initProperties() override { ... ambientFont() ... }
//       void readProperties(const PropertyBag& bag) override { ... }
//       void writeProperties(PropertyBag& bag) override { ... }
//       void resized() override { ... surface()->size() ... }
//   };
//   picker->surface()->setParent(form);    // placing
//   picker->setSite(&site);                // optional: ambient values and change notices
//   picker->initNew();                     // or picker->load(bag)
#include <plat/ui/colors.h>

#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <plat/ui/export.h>

class QPainter;

namespace plat::ui {

class FormControls;
class PropertyBag;
class PropertyPage;

// What a control asks of the container that holds it.
class PLAT_UI_EXPORT ControlSite {
public:
    virtual ~ControlSite() = default;
    // The font the container suggests for its controls.
    virtual QFont ambientFont() const = 0;
    // The background colour the container suggests (the button face unless it says otherwise).
    virtual OleColor ambientBackColor() const { return syscolor::ole(syscolor::ButtonFace); }
    // True while a program runs, False while the form is being designed.
    virtual bool ambientUserMode() const = 0;
    // The control's persisted property `name` changed (a designer marks its form changed).
    virtual void propertyChanged(const QString& name) = 0;
    // The font of the form that holds the control.
    virtual QFont parentFont() const { return ambientFont(); }
    // The controls of that form; null when the container lists none.
    virtual const FormControls* formControls() const { return nullptr; }
    // The control's name as the container shows it: "Name", or "Name(index)" for a member of a
    // control array (see FormControl::displayName).
    virtual QString ambientDisplayName() const { return QString(); }
};

// A site with the ambient values it is given that keeps the names of the changed properties in
// the order they were reported.
class PLAT_UI_EXPORT SimpleSite : public ControlSite {
public:
    QFont font;
    QFont formFont;
    OleColor backColor = syscolor::ole(syscolor::ButtonFace);
    const FormControls* controls = nullptr;
    QString displayName;
    bool userMode = true;
    QStringList changed;

    QFont ambientFont() const override { return font; }
    OleColor ambientBackColor() const override { return backColor; }
    QFont parentFont() const override { return formFont; }
    const FormControls* formControls() const override { return controls; }
    QString ambientDisplayName() const override { return displayName; }
    bool ambientUserMode() const override { return userMode; }
    void propertyChanged(const QString& name) override { changed << name; }
};

class PLAT_UI_EXPORT UserControl {
public:
    UserControl(const UserControl&) = delete;
    UserControl& operator=(const UserControl&) = delete;
    // Deletes the surface, unless the form holding it has already done so.
    virtual ~UserControl();

    // The control's surface: parentless until a container places it. Null once the form that
    // held it has been destroyed.
    QWidget* surface() const { return surface_; }

    // The container's site; null (the start) answers as a running program's form would: the
    // font of the widget the surface sits on (else the application's), user mode, and change
    // notices go nowhere. The site must outlive the control or be replaced first.
    void setSite(ControlSite* site) { site_ = site; }
    ControlSite* site() const { return site_; }

    // Starts the control as a new instance, or from the properties its container saved.
    void initNew() { initProperties(); }
    void load(const PropertyBag& bag) { readProperties(bag); }
    // Writes the persisted properties into the bag.
    void save(PropertyBag& bag) { writeProperties(bag); }

    // The container tells that its ambient property `name` (such as "Font") changed.
    virtual void ambientPropertyChanged(const QString& name) { (void)name; }

    // The property pages the control names, in order (the standard ones included, see
    // plat::ui::standardpage), and the page a designer's property list opens for a property
    // (empty: none).
    virtual QStringList propertyPages() const { return {}; }
    virtual QString propertyPageOf(const QString& property) const {
        (void)property;
        return {};
    }
    // Makes the page of that name; null for a page the control does not make itself.
    virtual std::unique_ptr<PropertyPage> createPropertyPage(const QString& name) const;

protected:
    UserControl();

    QFont ambientFont() const;
    // The site's, else the background of the widget the surface sits on, else the button face.
    OleColor ambientBackColor() const;
    bool ambientUserMode() const;
    // The font of the form the control sits on: the site's, else the surface's window's.
    QFont parentFont() const;
    // The controls of that form, as the site lists them; null when it lists none.
    const FormControls* formControls() const { return site_ ? site_->formControls() : nullptr; }
    // The control's name on that form; empty without a site.
    QString ambientDisplayName() const { return site_ ? site_->ambientDisplayName() : QString(); }
    // Tells the container that a persisted property changed.
    void propertyChanged(const QString& name);

    virtual void initProperties() {}
    virtual void readProperties(const PropertyBag&) {}
    virtual void writeProperties(PropertyBag&) {}
    // The surface's size changed.
    virtual void resized() {}
    // Every event of the surface comes here first; true when the control took it.
    virtual bool surfaceEvent(QEvent*) { return false; }
    // Paints the surface (after its background, when it fills one).
    virtual void paintSurface(QPainter&) {}

private:
    friend class ControlSurface;
    QPointer<QWidget> surface_;
    ControlSite* site_ = nullptr;
};

} // namespace plat::ui
