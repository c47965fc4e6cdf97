/*
 * Exposes a hosted item's widget position, size and font in twips, and moves the widget into
 * another container. Each member raises an error when the item is not a widget, and moving raises
 * one when no container is given.
 */
#include <plat/ui/extender.h>

#include <plat/base/error.h>
#include <plat/fonts/fonts.h>
#include <plat/ui/units.h>

#include <cmath>

namespace plat::ui {

namespace {

// Rounds to the nearest pixel. For example, where a pixel is 15 twips, 100 twips give 6.67, which
// rounds to 7.
int px(double twips) { return int(std::lround(twipsToPixels(twips))); }

} // namespace

QWidget* Extender::widget() const {
    // Every member goes through here, so any member called on an item that is not a widget raises
    // MemberNotSupported.
    auto* w = qobject_cast<QWidget*>(item_.data());
    if (!w) raise(err::MemberNotSupported);
    return w;
}

QWidget* Extender::container() const { return widget()->parentWidget(); }
double Extender::left() const { return pixelsToTwips(widget()->x()); }
double Extender::top() const { return pixelsToTwips(widget()->y()); }
double Extender::width() const { return pixelsToTwips(widget()->width()); }
double Extender::height() const { return pixelsToTwips(widget()->height()); }

void Extender::setLeft(double twips) {
    QWidget* w = widget();
    w->move(px(twips), w->y());
}

void Extender::setTop(double twips) {
    QWidget* w = widget();
    w->move(w->x(), px(twips));
}

std::shared_ptr<FontObject> Extender::font() const {
    const QFont f = widget()->font();
    return FontObject::create(f, int16_t(fonts::charsetOf(f.family())));
}

// The position and visibility are restored because setParent hides the widget. The not-a-widget
// check runs before the null-container check.
void Extender::moveInto(QWidget* container) {
    QWidget* w = widget();
    if (!container) raise(err::ObjectRequired);
    const QPoint place = w->pos();
    const bool shown = !w->isHidden();
    w->setParent(container);
    w->move(place);
    w->setVisible(shown);
}

} // namespace plat::ui
