/*
 * Keeps named property values in insertion order and looks names up with compareText in Text mode.
 * A write whose value equals its default removes the entry instead of storing it, so the bag holds
 * only values that differ from their defaults.
 */
#include <plat/base/text.h>
#include <plat/ui/font_object.h>
#include <plat/ui/property_bag.h>

#include <algorithm>

namespace plat::ui {

std::vector<std::pair<QString, Variant>>::const_iterator PropertyBag::find(const QString& name) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const auto& e) { return compareText(e.first, name, CompareMode::Text) == 0; });
}

Variant PropertyBag::readProperty(const QString& name, const Variant& defaultValue) const {
    const auto it = find(name);
    return it == entries_.end() ? defaultValue : it->second;
}

void PropertyBag::writeProperty(const QString& name, const Variant& value, const Variant& defaultValue) {
    const auto it = find(name);
    // A missing default means there is no default, so the value is always stored.
    const bool leaveOut = !defaultValue.isMissing() && sameValue(value, defaultValue);
    if (it == entries_.end()) {
        if (!leaveOut) entries_.emplace_back(name, value);
    } else if (leaveOut) {
        entries_.erase(it);
    } else {
        // find gives a const iterator, so the element is reached again by index to change it.
        entries_[size_t(it - entries_.begin())].second = value;
    }
}

bool PropertyBag::contains(const QString& name) const { return find(name) != entries_.end(); }

QStringList PropertyBag::names() const {
    QStringList out;
    for (const auto& e : entries_) out << e.first;
    return out;
}

bool PropertyBag::sameValue(const Variant& a, const Variant& b) {
    if (a.isObject() || b.isObject()) {
        if (!a.isObject() || !b.isObject()) return false;
        const ObjectRef x = a.toObject(), y = b.toObject();
        if (x == y) return true;
        if (!x || !y) return false;
        try {
            // Two distinct objects are equal only when both are fonts describing the same font;
            // asFontObject throwing means one of them is not a font.
            return asFontObject(x)->describesSameFont(*asFontObject(y));
        } catch (...) {
            return false; // not fonts: distinct objects differ
        }
    }
    // Arrays never compare equal, so an array value is always written.
    if (a.isArray() || b.isArray()) return false;
    try {
        return varCmp(a, b) == Cmp::Eq;
    } catch (...) {
        return false;
    }
}

} // namespace plat::ui
