/*
 * Holds a font and a charset behind the Name, Size, Bold and other properties of a scriptable font
 * object, and tells registered watchers after each change. Each setter changes the QFont or
 * charset and then calls changed, which runs the watchers in the order they were added. watch
 * hands out ids that unwatch removes. asFontObject turns any object into one of these, returning a
 * FontObject as it is or building a new one from another object's properties.
 */
#include <plat/ui/font_object.h>

#include <algorithm>

namespace plat::ui {

FontObject::FontObject(const QFont& font, int16_t charset) : font_(font), charset_(charset) {}

void FontObject::changed() {
    // A watcher may unwatch (or watch) while it is told.
    const auto watchers = watchers_;
    // Iterating over a copy means a watcher added during the run is first told on the next change,
    // while one removed during the run still runs this time.
    for (const auto& w : watchers) w.second();
}

void FontObject::setFont(const QFont& font) {
    font_ = font;
    changed();
}

void FontObject::setCharset(int16_t charset) {
    charset_ = charset;
    changed();
}

void FontObject::setName(const QString& name) {
    font_.setFamily(name);
    changed();
}

Currency FontObject::Size() const {
    // A font given in pixels falls back to 0.75 points per pixel, so 16 px gives 12 points.
    return Currency::fromDouble(font_.pointSizeF() > 0 ? font_.pointSizeF() : double(font_.pixelSize()) * 0.75);
}

void FontObject::setSize(Currency size) {
    // A zero or negative size raises before the font changes, so watchers are not told.
    if (size.raw <= 0) raise(err::InvalidPropertyValue);
    font_.setPointSizeF(size.toDouble());
    changed();
}

void FontObject::setBold(VBool bold) {
    // Only the Bold and Normal weights are set here, so any other weight is replaced.
    font_.setWeight(isTrue(bold) ? QFont::Bold : QFont::Normal);
    changed();
}

void FontObject::setItalic(VBool italic) {
    font_.setItalic(isTrue(italic));
    changed();
}

void FontObject::setUnderline(VBool underline) {
    font_.setUnderline(isTrue(underline));
    changed();
}

void FontObject::setStrikethrough(VBool strikethrough) {
    font_.setStrikeOut(isTrue(strikethrough));
    changed();
}

void FontObject::setWeight(int16_t weight) {
    // The weight is clamped to 1 through 1000, so 0 becomes 1 and 2000 becomes 1000.
    font_.setWeight(QFont::Weight(std::clamp<int>(weight, 1, 1000)));
    changed();
}

int FontObject::watch(std::function<void()> onChange) {
    // Ids count up and are not reused, so unwatching an old id cannot remove a newer watcher.
    const int id = nextWatch_++;
    watchers_.emplace_back(id, std::move(onChange));
    return id;
}

void FontObject::unwatch(int id) {
    std::erase_if(watchers_, [id](const auto& w) { return w.first == id; });
}

bool FontObject::describesSameFont(const FontObject& o) const {
    // Sizes are compared through Size(), so a pixel-sized font matches a point-sized font of 0.75
    // points per pixel.
    return font_.family() == o.font_.family() && Size() == o.Size() && font_.weight() == o.font_.weight() &&
           font_.italic() == o.font_.italic() && font_.underline() == o.font_.underline() &&
           font_.strikeOut() == o.font_.strikeOut() && charset_ == o.charset_;
}

const com::DispatchTable<FontObject>& FontObject::dispatchTable() {
    // The table is built once and shared by every FontObject. Name is the default member, the
    // VBool properties are marked as booleans, and Charset is written through setCharsetProperty.
    static const auto table = com::DispatchTable<FontObject>()
                                  .property("Name", &FontObject::Name, &FontObject::setName)
                                  .defaultMember()
                                  .property("Size", &FontObject::Size, &FontObject::setSize)
                                  .property("Bold", &FontObject::Bold, &FontObject::setBold)
                                  .asBool()
                                  .property("Italic", &FontObject::Italic, &FontObject::setItalic)
                                  .asBool()
                                  .property("Underline", &FontObject::Underline, &FontObject::setUnderline)
                                  .asBool()
                                  .property("Strikethrough", &FontObject::Strikethrough, &FontObject::setStrikethrough)
                                  .asBool()
                                  .property("Weight", &FontObject::Weight, &FontObject::setWeight)
                                  .property("Charset", &FontObject::Charset, &FontObject::setCharsetProperty);
    return table;
}

std::shared_ptr<FontObject> asFontObject(const ObjectRef& object) {
    if (!object) raise(err::ObjectRequired);
    // For any other object, each property is read by name through its getter, and the result is a
    // new FontObject that is not linked to that object.
    if (auto ours = std::dynamic_pointer_cast<FontObject>(object)) return ours;
    auto get = [&](const char* name) {
        std::vector<Variant> none;
        return object->invoke(QString::fromLatin1(name), CallKind::PropertyGet, none);
    };
    QFont f;
    f.setFamily(get("Name").toString());
    f.setPointSizeF(get("Size").toDouble());
    // The weight gets the same 1 to 1000 clamp as setWeight.
    f.setWeight(QFont::Weight(std::clamp<int>(get("Weight").toInteger(), 1, 1000)));
    f.setItalic(get("Italic").toBool() != 0);
    f.setUnderline(get("Underline").toBool() != 0);
    f.setStrikeOut(get("Strikethrough").toBool() != 0);
    return FontObject::create(f, get("Charset").toInteger());
}

} // namespace plat::ui
