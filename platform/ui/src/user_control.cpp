#include <plat/ui/user_control.h>

#include <QApplication>
#include <QResizeEvent>

namespace plat::ui {

// The widget a control draws on and its container places; it tells its control of size changes.
class ControlSurface : public QWidget {
public:
    explicit ControlSurface(UserControl* control) : control_(control) {}
    void release() { control_ = nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (control_) control_->resized();
    }

private:
    UserControl* control_;
};

UserControl::UserControl() : surface_(new ControlSurface(this)) {}

UserControl::~UserControl() {
    if (auto* s = static_cast<ControlSurface*>(surface_.data())) {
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
    if (surface_ && surface_->window() != surface_) return surface_->window()->font();
    return QApplication::font();
}

bool UserControl::ambientUserMode() const { return site_ ? site_->ambientUserMode() : true; }

void UserControl::propertyChanged(const QString& name) {
    if (site_) site_->propertyChanged(name);
}

} // namespace plat::ui
