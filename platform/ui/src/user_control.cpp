/*
 * Gives a UserControl a ControlSurface widget that hands events, painting and size changes back to
 * the control. Ambient values and property-change notices go to the site when one is set. Without
 * a site they come from the surface's parent or window, and failing that from application
 * defaults. The surface can outlive its link to the control: the destructor cuts the back pointer
 * before deleting it. A parent form that deletes the surface first leaves surface_ null, which the
 * control then skips.
 */
#include <plat/ui/user_control.h>

#include <plat/ui/property_page.h>

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>

namespace plat::ui {

// The widget a control draws on and its container places; it tells its control of size changes.
class ControlSurface : public QWidget {
public:
    // control_ is the only route back to the control; release() clears it so no handler reaches a
    // control that is being destroyed.
    explicit ControlSurface(UserControl* control) : control_(control) {}
    void release() { control_ = nullptr; }

protected:
    // The control sees every event first and consumes it by returning true; input events skip it
    // while the surface is disabled.
    bool event(QEvent* event) override {
        // A disabled surface takes no input, as any disabled widget.
        if (control_ && (isEnabled() || !event->isInputEvent()) && control_->surfaceEvent(event)) return true;
        return QWidget::event(event);
    }
    void paintEvent(QPaintEvent*) override {
        if (!control_) return;
        QPainter painter(this);
        control_->paintSurface(painter);
    }
    // The base handler runs first, so the widget already has its new size when the control is
    // told.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (control_) control_->resized();
    }

private:
    UserControl* control_;
};

UserControl::UserControl() : surface_(new ControlSurface(this)) {}

// surface_ is null here when a parent form has already deleted the surface.
UserControl::~UserControl() {
    if (auto* s = static_cast<ControlSurface*>(surface_.data())) {
        // The back pointer is cleared before the delete, so events sent during the surface's
        // destruction stop at the surface.
        s->release();
        delete s;
    }
}

QFont UserControl::ambientFont() const {
    if (site_) return site_->ambientFont();
    if (surface_ && surface_->parentWidget()) return surface_->parentWidget()->font();
    return QApplication::font();
}

QFont UserControl::parentFont() const {
    if (site_) return site_->parentFont();
    // window() returns the surface itself when it has no parent, so only a surface placed inside
    // another window takes that window's font.
    if (surface_ && surface_->window() != surface_) return surface_->window()->font();
    return QApplication::font();
}

OleColor UserControl::ambientBackColor() const {
    if (site_) return site_->ambientBackColor();
    if (surface_ && surface_->parentWidget()) {
        const QWidget* parent = surface_->parentWidget();
        return OleColor(rgbOf(parent->palette().color(parent->backgroundRole())));
    }
    // Reached only with no site and no parent widget.
    return syscolor::ole(syscolor::ButtonFace);
}

// By default a control offers no property page for any name.
std::unique_ptr<PropertyPage> UserControl::createPropertyPage(const QString&) const { return nullptr; }

// Without a site the control assumes it runs in user mode.
bool UserControl::ambientUserMode() const { return site_ ? site_->ambientUserMode() : true; }

void UserControl::propertyChanged(const QString& name) {
    // With no site the notice is dropped.
    if (site_) site_->propertyChanged(name);
}

} // namespace plat::ui
