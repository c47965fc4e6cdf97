/*
 * Shows the mail form modally, loaded with a clsMail's subject and body and centred on its owner
 * window. The edited subject and body are copied back only when the user chooses Send.
 */
#include "clsMail.h"

#include "frmMail.h"

#include <plat/ui/window_object.h>

#include <QScreen>
#include <memory>

namespace Hoverel {

// Returns false on Cancel or on a close without Send, leaving the subject and body unchanged.
plat::VBool clsMail::FillOutMail() {
    // A window of its own for each show: one closed for good cannot show again.
    auto form = std::make_unique<frmMail>();
    form->setLinkSubject(subject_);
    form->setLinkBody(body_);
    // Only a Send in this show counts, never one left from an earlier show.
    form->setSendSelected(plat::kFalse);
    form->load();
    QWidget* owner = plat::ui::ownerWindow(plat::Variant(owner_));
    form->adjustSize();
    // The form is centred on the owner's frame, falling back to the screen's available area and
    // then to its own frame.
    const QRect area =
        owner ? owner->frameGeometry() : (form->screen() ? form->screen()->availableGeometry() : form->frameGeometry());
    QRect frame = form->frameGeometry();
    frame.moveCenter(area.center());
    form->move(frame.topLeft());
    // The call is modal, so the form's Send state is read only after it closes.
    plat::ui::showForm(form.get(), plat::ui::Modality::Modal, owner);
    if (form->SendSelected() != plat::kTrue) return plat::kFalse;
    subject_ = form->LinkSubject();
    body_ = form->LinkBody();
    return plat::kTrue;
}

const plat::com::DispatchTable<clsMail>& clsMail::dispatchTable() {
    using namespace plat::com;
    // Built once; asBool marks FillOutMail's result as boolean.
    static const auto table = DispatchTable<clsMail>()
                                  .get("f_pass_me", &clsMail::f_pass_me)
                                  .set("f_pass_me", &clsMail::setf_pass_me, {"value"})
                                  .property("LinkSubject", &clsMail::LinkSubject, &clsMail::setLinkSubject)
                                  .property("LinkBody", &clsMail::LinkBody, &clsMail::setLinkBody)
                                  .method("FillOutMail", &clsMail::FillOutMail)
                                  .asBool();
    return table;
}

} // namespace Hoverel
