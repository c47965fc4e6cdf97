#pragma once
// The carrier of a link's subject and message to the mail form and back. Only the link control
// creates one (the library does not register it).
#include <Hoverel/HyperLink.h>

#include <plat/com/com.h>

namespace Hoverel {

class clsMail final : public plat::com::Dispatch<clsMail, _clsMail> {
public:
    plat::ObjectRef f_pass_me() override { return owner_; }
    void setf_pass_me(plat::ObjectRef& value) override { owner_ = value; }
    QString LinkSubject() override { return subject_; }
    void setLinkSubject(const QString& value) override { subject_ = value; }
    QString LinkBody() override { return body_; }
    void setLinkBody(const QString& value) override { body_ = value; }
    plat::VBool FillOutMail() override;

    static const plat::com::DispatchTable<clsMail>& dispatchTable();

private:
    plat::ObjectRef owner_;
    QString subject_;
    QString body_;
};

} // namespace Hoverel
