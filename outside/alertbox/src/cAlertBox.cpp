/*
 * Implements the alert-box component: ShowNewExClam builds a modal Qt dialog from its arguments,
 * and dispatchTable exposes that method by name to late-bound callers. The icon comes from the
 * Picture argument when it converts to a non-empty picture, else from the message-box icon picked
 * by the style. The answer is True only when the button accepts the dialog; closing it any other
 * way, or the unseen-window report taking over, gives False.
 */
#include "cAlertBox.h"

#include <plat/ui/display.h>
#include <plat/ui/label.h>
#include <plat/ui/picture.h>

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace Klaxel {
namespace {

// Message-box icon styles.
constexpr int32_t Critical = 16, Question = 32, Exclamation = 48, Information = 64;

// Only the bits in 0x70 choose the icon, so other style bits are ignored: 65 & 0x70 = 64 gives the
// information icon, while 0 or 80 (80 & 0x70 = 80) match no case and give no icon.
QIcon styleIcon(int32_t style) {
    QStyle* s = QApplication::style();
    switch (style & 0x70) {
    case Critical: return s->standardIcon(QStyle::SP_MessageBoxCritical);
    case Question: return s->standardIcon(QStyle::SP_MessageBoxQuestion);
    case Exclamation: return s->standardIcon(QStyle::SP_MessageBoxWarning);
    case Information: return s->standardIcon(QStyle::SP_MessageBoxInformation);
    default: return QIcon();
    }
}

} // namespace

plat::VBool cAlertBox::ShowNewExClam(QString& Caption, QString& Message, QString&, int16_t&, QString& ButtonCaption,
                                     QString&, int16_t&, plat::VBool&, int32_t& Style, QString&, plat::VBool&,
                                     plat::Variant& Picture) {
    QDialog box(QApplication::activeWindow());
    box.setModal(true);
    box.setWindowTitle(Caption);
    auto* icon = new QLabel(&box);
    plat::ui::PictureRef picture;
    // Any exception from the conversion leaves picture empty, so an argument that is not a picture
    // falls back to the style's icon.
    try {
        picture = plat::ui::pictureFrom(Picture);
    } catch (...) {
        // not a picture: the icon of the style
    }
    const QIcon styled = styleIcon(Style);
    if (picture && !picture->isEmpty())
        icon->setPixmap(QPixmap::fromImage(picture->image()));
    else if (!styled.isNull())
        icon->setPixmap(styled.pixmap(32, 32));
    auto* text = new plat::ui::Label(&box); // plain text: the message is never read as markup
    text->setCaption(Message);
    text->setWordWrap(true);
    // An empty button caption is shown as "OK".
    auto* button = new QPushButton(ButtonCaption.isEmpty() ? QStringLiteral("OK") : ButtonCaption, &box);
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, &box, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    auto* column = new QVBoxLayout(&box);
    column->addLayout(row);
    column->addWidget(button, 0, Qt::AlignHCenter);
    // When the report returns true the dialog is never shown and the answer is False.
    if (plat::ui::reportUnseenWindow(Caption, Message)) return plat::kFalse;
    // Only the button's clicked signal calls accept, so closing the window rejects it and answers
    // False.
    return box.exec() == QDialog::Accepted ? plat::kTrue : plat::kFalse;
}

const plat::com::DispatchTable<cAlertBox>& cAlertBox::dispatchTable() {
    // Built once, on the first call, as a function-local static; the twelve names follow the
    // method's parameter order, so named arguments land on the matching parameter.
    static const auto table = plat::com::DispatchTable<cAlertBox>()
                                  .method("ShowNewExClam", &cAlertBox::ShowNewExClam,
                                          {"Caption", "Message", "Extra", "Buttons", "ButtonCaption", "CancelCaption",
                                           "DefaultButton", "Sound", "Style", "HelpText", "Modal", "Picture"})
                                  .asBool();
    return table;
}

} // namespace Klaxel
