#pragma once
// The properties a form adds to each control it holds, whatever the control's own members: its
// container (the form or a frame), its place in that container in twips, and its font. A control
// moved into another container keeps its Left and Top as numbers, now counted in the new one.
// Timers and menu items sit on a form but have no place: asking them raises error 438.
//
//   plat::ui::Extender buddy(textBox), me(err->surface());
//   if (buddy.container() != me.container()) me.moveInto(buddy.container());
//   me.setLeft(buddy.left() + buddy.width());
#include <plat/ui/font_object.h>

#include <QPointer>
#include <QWidget>
#include <memory>
#include <plat/ui/export.h>

namespace plat::ui {

class PLAT_UI_EXPORT Extender {
public:
    // A widget, or a timer or menu item (a QObject that is no widget).
    explicit Extender(QObject* item) : item_(item) {}

    // The widget holding the control: the form, or the frame it sits in. Null for a control that
    // sits on nothing.
    QWidget* container() const;
    double left() const;
    double top() const;
    double width() const;
    double height() const;
    void setLeft(double twips);
    void setTop(double twips);
    // A copy of the control's font, with the character set of its face.
    std::shared_ptr<FontObject> font() const;
    // Puts the control into `container` (error 424 for none) at the same Left and Top; a shown
    // control stays shown.
    void moveInto(QWidget* container);

private:
    // The control's widget; error 438 for a timer or a menu item (or a control already gone).
    QWidget* widget() const;

    QPointer<QObject> item_;
};

} // namespace plat::ui
