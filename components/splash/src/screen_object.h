#pragma once
// What the credits and history objects share beyond their properties: the window of the last show,
// the values of their own kind of window (Extra), the show itself, the help file and the events
// their window raises. Derived is the object's own class.
#include "help_file.h"
#include "show_window.h"
#include "window_properties.h"

#include <plat/com/dispatch_table.h>
#include <plat/com/events.h>

#include <QPointer>
#include <memory>

namespace Pellora {

template <class Derived, class Interface, class Form, class Extra>
class ScreenObject : public InfoProperties<Interface>,
                     public plat::com::Dispatch<Derived>,
                     public plat::com::EventSource,
                     public std::enable_shared_from_this<Derived> {
public:
    ~ScreenObject() override {
        // An open window stays until it is closed.
        if (form_) form_->releaseFromObject();
        this->gmMePasser_ = plat::Variant();
    }

    void settheBGPicture(const plat::ui::PictureRef& value) override { this->theBGPicture_ = value; }
    void SetHelpFile(const QString& strHelpFile) override { setHelpFile(strHelpFile); }

    // For the library's windows: the events.
    void RaiseProgramIconClick(int16_t button, int16_t clicks) {
        raiseEvent(QStringLiteral("ProgramIconClick"), plat::com::byRef(button), plat::com::byRef(clicks));
    }
    void RaiseF1keypressed() { raiseEvent(QStringLiteral("F1keypressed")); }

    // The window of the last show; null before it, and once it has gone.
    Form* mForm() const { return form_; }

protected:
    // A new window with the object's values, then the window's IconClicks taken back.
    plat::VBool showScreen(int32_t& Modality, plat::Variant& theIconPicture) {
        showNewWindow(
            form_,
            [&](Form& form) {
                form.mc_State = this->weak_from_this();
                static_cast<InfoValues&>(form) = this->values_;
                static_cast<Extra&>(form) = screen_;
            },
            Modality, theIconPicture, this->gmMePasser_, this->theBGPicture_);
        if (form_) this->values_.IconClicks = form_->IconClicks;
        return plat::kFalse;
    }

    Extra screen_;
    QPointer<Form> form_;
};

} // namespace Pellora
