#pragma once
// The mail form: the user edits a link's subject and message before the mail program opens.
// It sends nothing itself; it hands the texts back encoded for a mailto address.
#include <plat/base/text.h>
#include <plat/ui/form.h>

#include <QString>

class QPushButton;

namespace plat::ui {
class Label;
class MultiLineTextBox;
class TextBox;
} // namespace plat::ui

namespace Hoverel {

class frmMail : public plat::ui::Form {
public:
    explicit frmMail(QWidget* parent = nullptr);

    plat::VBool SendSelected() const { return sendSelected_; }
    void setSendSelected(plat::VBool value) { sendSelected_ = value; }
    // Let stores the text as given; get answers it encoded.
    QString LinkSubject() const;
    void setLinkSubject(const QString& value) { subject_ = value; }
    QString LinkBody() const;
    void setLinkBody(const QString& value) { message_ = value; }

    // Fills the boxes with the stored texts as the user reads them (codes decoded).
    void load();

    // Its controls, by the names and indexes they have on the form.
    plat::ui::Label* lblM(int index) const { return index == 0 ? subjectLabel_ : messageLabel_; }
    plat::ui::TextBox* txtM0() const { return subjectBox_; }
    plat::ui::MultiLineTextBox* txtM1() const { return messageBox_; }
    QPushButton* cmdSend() const { return send_; }
    QPushButton* cmdCancel() const { return cancel_; }
    plat::ui::Label* lblS() const { return sendLabel_; }

private:
    plat::ui::Label* subjectLabel_;
    plat::ui::TextBox* subjectBox_;
    plat::ui::Label* messageLabel_;
    plat::ui::MultiLineTextBox* messageBox_;
    QPushButton* cancel_;
    QPushButton* send_;
    plat::ui::Label* sendLabel_;
    QString subject_;
    QString message_;
    plat::VBool sendSelected_ = plat::kFalse;
};

} // namespace Hoverel
