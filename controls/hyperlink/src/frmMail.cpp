#include "frmMail.h"

#include "modMail.h"

#include <plat/ui/command_button.h>
#include <plat/ui/label.h>
#include <plat/ui/multiline_textbox.h>
#include <plat/ui/textbox.h>
#include <plat/ui/units.h>

#include <QPushButton>
#include <cmath>
#include <iterator>

namespace Hoverel {
namespace {

const QString FormFont = QStringLiteral("Tahoma");
constexpr double FormFontPoints = 8.25;

int px(double twips) { return int(std::lround(plat::ui::twipsToPixels(twips))); }

void place(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(px(left), px(top), px(width), px(height));
}

plat::ui::Label* label(QWidget* form, const QString& caption) {
    auto* l = new plat::ui::Label(form);
    l->setAccessKeys(true);
    l->setCaption(caption);
    return l;
}

} // namespace

frmMail::frmMail(QWidget* parent) : Form(parent) {
    setWindowTitle(QStringLiteral("Send Mail"));
    setFrame(plat::ui::FormFrame::FixedDialog);
    QFont font(FormFont);
    font.setPointSizeF(FormFontPoints);
    setFont(font);
    setClientSize(px(7575), px(3840));

    subjectLabel_ = label(this, QStringLiteral("| Subject:"));
    place(subjectLabel_, 45, 15, 705, 195);
    subjectBox_ = new plat::ui::TextBox(this);
    place(subjectBox_, 60, 225, 7485, 285);
    messageLabel_ = label(this, QStringLiteral("| Message:"));
    place(messageLabel_, 60, 615, 795, 195);
    // The kit's box, so that Tab leaves it as in every other form; here the user writes in it.
    messageBox_ = new plat::ui::MultiLineTextBox(this);
    messageBox_->setReadOnly(false);
    place(messageBox_, 60, 825, 7485, 2445);
    cancel_ = new plat::ui::CommandButton(QStringLiteral("&Cancel"), this);
    place(cancel_, 6225, 3405, 1260, 360);
    send_ = new plat::ui::CommandButton(QStringLiteral("&Send"), this);
    place(send_, 4860, 3405, 1260, 360);
    sendLabel_ = label(this, QStringLiteral("Send with your default mail program-->"));
    place(sendLabel_, 1935, 3465, 2835, 195);
    // The designed widths hold these captions in Tahoma with no pixel to spare; a face a little
    // wider would cut their last letters. Each label takes its caption's width, the one before
    // Send growing to the left, so that its arrow still points at the button.
    subjectLabel_->setAutoSize(true);
    messageLabel_->setAutoSize(true);
    sendLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sendLabel_->setAutoSize(true);

    // Tab order as the form lays it out.
    QWidget* order[] = {subjectBox_, messageBox_, cancel_, send_};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    connect(subjectBox_, &QLineEdit::textChanged, this, [this](const QString& text) { subject_ = text; });
    connect(messageBox_, &QPlainTextEdit::textChanged, this, [this] { message_ = messageBox_->toPlainText(); });
    connect(send_, &QPushButton::clicked, this, [this] {
        sendSelected_ = plat::kTrue;
        close();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        sendSelected_ = plat::kFalse;
        close();
    });
}

QString frmMail::LinkSubject() const { return modMail::EncodeMailText(subject_, modMail::mailcode::Encode); }
QString frmMail::LinkBody() const { return modMail::EncodeMailText(message_, modMail::mailcode::Encode); }

void frmMail::load() {
    subjectBox_->setText(modMail::EncodeMailText(LinkSubject(), modMail::mailcode::Decode));
    messageBox_->setPlainText(modMail::EncodeMailText(LinkBody(), modMail::mailcode::Decode));
}

} // namespace Hoverel
