#pragma once
// Font objects: a font that controls, their containers and property bags pass by reference.
// Controls that wear one follow every change made through it, so `ctl.Font.Bold = True`
// restyles the control. Members by name: Name (the default member), Size (points, a currency
// value), Bold, Italic, Underline, Strikethrough, Weight (100 to 900) and Charset.
#include <plat/com/dispatch_table.h>
#include <plat/ui/export.h>

#include <QFont>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace plat::ui {

class PLAT_UI_EXPORT FontObject : public com::Dispatch<FontObject> {
public:
    explicit FontObject(const QFont& font = QFont(), int16_t charset = 0);
    static std::shared_ptr<FontObject> create(const QFont& font, int16_t charset = 0) {
        return std::make_shared<FontObject>(font, charset);
    }

    QFont font() const { return font_; }
    void setFont(const QFont& font);
    int16_t charset() const { return charset_; }
    void setCharset(int16_t charset);

    QString Name() const { return font_.family(); }
    void setName(const QString& name);
    Currency Size() const;
    void setSize(Currency size); // error 380 for a size of 0 or less
    VBool Bold() const { return vbool(font_.bold()); }
    void setBold(VBool bold);
    VBool Italic() const { return vbool(font_.italic()); }
    void setItalic(VBool italic);
    VBool Underline() const { return vbool(font_.underline()); }
    void setUnderline(VBool underline);
    VBool Strikethrough() const { return vbool(font_.strikeOut()); }
    void setStrikethrough(VBool strikethrough);
    int16_t Weight() const { return int16_t(font_.weight()); }
    void setWeight(int16_t weight); // held to 1..1000
    int16_t Charset() const { return charset_; }
    void setCharsetProperty(int16_t charset) { setCharset(charset); }

    // Calls `onChange` after every change of the font; answers a number for unwatch.
    int watch(std::function<void()> onChange);
    void unwatch(int id);

    // Same name, size, weight, attributes and character set.
    bool describesSameFont(const FontObject& other) const;

    static const com::DispatchTable<FontObject>& dispatchTable();

private:
    void changed();

    QFont font_;
    int16_t charset_ = 0;
    int nextWatch_ = 1;
    std::vector<std::pair<int, std::function<void()>>> watchers_;
};

// The font a font object describes: one of ours directly, any other object through its
// members by name. Error 424 for Nothing, and the object's own error when it has no such members.
PLAT_UI_EXPORT std::shared_ptr<FontObject> asFontObject(const ObjectRef& object);

} // namespace plat::ui
