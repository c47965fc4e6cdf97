/*
 * Keeps a form's list of controls, each with a name, an optional index and a type name. Controls
 * can be found by name, by a name with an index in parentheses, or by object. It also loads each
 * user control from its property bag, or initialises it new when there is none.
 */
#include <plat/ui/form_controls.h>

#include <plat/base/error.h>
#include <plat/base/val.h>
#include <plat/com/dispatch_table.h>
#include <plat/ui/user_control.h>

#include <cmath>

namespace plat::ui {

void FormControls::add(const QString& name, ObjectRef object, std::optional<int16_t> index) {
    const QString typeName = com::typeNameOf(object);
    QObject* surface = nullptr;
    // For a user control, its surface widget is recorded as the item. Other objects get no item.
    if (auto control = std::dynamic_pointer_cast<UserControl>(object)) surface = control->surface();
    controls_.push_back({name, index, typeName, std::move(object), surface});
}

void FormControls::add(const QString& name, QObject* item, const QString& typeName, std::optional<int16_t> index) {
    controls_.push_back({name, index, typeName, nullptr, item});
}

QString FormControl::displayName() const { return index ? QStringLiteral("%1(%2)").arg(name).arg(*index) : name; }

const FormControl* FormControls::find(const QString& name, std::optional<int16_t> index,
                                      const QString& typeName) const {
    // Names match without regard to case, an empty type name matches any type, and the first match
    // in add order wins. Asking with an index raises NotAnArray when the first same-named control
    // has no index.
    for (const FormControl& c : controls_) {
        if (!typeName.isEmpty() && c.typeName != typeName) continue;
        if (c.name.compare(name, Qt::CaseInsensitive) != 0) continue;
        if (!index) return &c;
        if (!c.index) raise(err::NotAnArray);
        if (*c.index == *index) return &c;
    }
    return nullptr;
}

const FormControl* FormControls::lookup(const QString& nameAndIndex) const {
    const qsizetype open = nameAndIndex.indexOf(u'(');
    if (open < 0) return find(nameAndIndex.trimmed());
    // The text after the parenthesis is read by val and rounded to a whole number, so "Text1(2)"
    // finds Text1 with index 2. Values outside the int16 range raise Overflow.
    const double index = std::nearbyint(val(QStringView(nameAndIndex).mid(open + 1)));
    if (index < INT16_MIN || index > INT16_MAX) raise(err::Overflow);
    return find(nameAndIndex.left(open).trimmed(), int16_t(index));
}

const FormControl* FormControls::findObject(const ObjectRef& object) const {
    // Controls are matched by object identity. Controls added as plain items have no object, so
    // they are never found here.
    if (!object) return nullptr;
    for (const FormControl& c : controls_)
        if (c.object == object) return &c;
    return nullptr;
}

// Only user controls are loaded. When bagOf returns null there are no saved properties, so the
// control is initialised new.
void FormControls::loadControls(const std::function<const PropertyBag*(const FormControl&)>& bagOf) const {
    for (const FormControl& c : controls_) {
        auto control = std::dynamic_pointer_cast<UserControl>(c.object);
        if (!control) continue;
        if (const PropertyBag* bag = bagOf(c))
            control->load(*bag);
        else
            control->initNew();
    }
}

} // namespace plat::ui
