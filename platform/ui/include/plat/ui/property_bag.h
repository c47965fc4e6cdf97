#pragma once
// A control's persisted properties: values by name, as a container saves them with its form and
// hands them back when the form loads.
#include <plat/base/variant.h>
#include <plat/ui/export.h>

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace plat::ui {

class PLAT_UI_EXPORT PropertyBag {
public:
    // The value stored under `name` (names compare without regard to case), or `defaultValue`
    // when the bag has none.
    Variant readProperty(const QString& name, const Variant& defaultValue = Variant()) const;
    // Stores `value` under `name`. A value equal to `defaultValue` is left out (and an entry
    // stored before is dropped), so loading gives the default back; a missing default
    // (Variant::missing()) stores every value. Font objects are equal when they describe the
    // same font; other objects only when they are the same object.
    void writeProperty(const QString& name, const Variant& value, const Variant& defaultValue = Variant::missing());

    bool contains(const QString& name) const;
    // The stored names in the order they were first written.
    QStringList names() const;
    bool isEmpty() const { return entries_.empty(); }

    // Whether a value counts as its default (the rule writeProperty leaves values out by).
    static bool sameValue(const Variant& a, const Variant& b);

private:
    std::vector<std::pair<QString, Variant>>::const_iterator find(const QString& name) const;
    std::vector<std::pair<QString, Variant>> entries_;
};

} // namespace plat::ui
