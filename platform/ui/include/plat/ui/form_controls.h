#pragma once
// A form's controls as its code registers them: name, index in a control array, type name (see
// plat::com::typeNameOf) and object, in registration order. Controls find one another here (an
// ErrInput its image list, its buddy), so a form registers and places all of its controls before
// any of them loads its saved properties (loadControls). Every control is listed, timers and menu
// items too; each has the form's extender properties (see extender.h).
#include <plat/base/dispatch.h>
#include <plat/ui/extender.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <plat/ui/export.h>
#include <vector>

namespace plat::ui {

class PropertyBag;

struct PLAT_UI_EXPORT FormControl {
    QString name;
    std::optional<int16_t> index; // none: not in a control array
    QString typeName;
    ObjectRef object; // null for a plain widget, a timer or a menu item
    // What the form holds: the control's widget (a UserControl's surface), or its timer or menu item.
    QPointer<QObject> item;

    // "Name", or "Name(index)" for an array member: the name the form shows for it.
    QString displayName() const;
    Extender extender() const { return Extender(item); }
};

class PLAT_UI_EXPORT FormControls {
public:
    // Registers a control; its type name is the object's own.
    void add(const QString& name, ObjectRef object, std::optional<int16_t> index = std::nullopt);
    // Registers a plain widget (a text box, a label, a frame), a timer or a menu item.
    void add(const QString& name, QObject* item, const QString& typeName, std::optional<int16_t> index = std::nullopt);

    const std::vector<FormControl>& controls() const { return controls_; }

    // The first control of that name (without regard to case) and, when given, type name and
    // array index; null when there is none. Asking a control that is not in an array for an index
    // raises error 343.
    const FormControl* find(const QString& name, std::optional<int16_t> index = std::nullopt,
                            const QString& typeName = QString()) const;
    // By "Name" or "Name(index)".
    const FormControl* lookup(const QString& nameAndIndex) const;
    // The registration of an object; null when it is not on the form (or for null).
    const FormControl* findObject(const ObjectRef& object) const;

    // The second phase of loading a form: each control that is a UserControl, in registration
    // order, loads the bag `bagOf` gives it, or starts as a new instance when it gives none.
    void loadControls(const std::function<const PropertyBag*(const FormControl&)>& bagOf) const;

private:
    std::vector<FormControl> controls_;
};

} // namespace plat::ui
