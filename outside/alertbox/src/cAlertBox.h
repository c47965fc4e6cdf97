#pragma once
// The alert box: a modal message with a caption, plain text, one button and an icon.
#include <plat/base/text.h>
#include <plat/com/com.h>

#include <QString>
#include <cstdint>

namespace Klaxel {

class cAlertBox final : public plat::com::Dispatch<cAlertBox> {
public:
    // Shows the box modal: caption (1), text (2) as plain text, one button captioned (5), and the
    // picture (12) when it holds one, else the message-box icon of style (9). True when its
    // button was pressed, False when it was closed otherwise. Arguments 3, 4, 6, 7, 8, 10 and 11
    // are taken and not used.
    plat::VBool ShowNewExClam(QString& Caption, QString& Message, QString& Extra, int16_t& Buttons,
                              QString& ButtonCaption, QString& CancelCaption, int16_t& DefaultButton,
                              plat::VBool& Sound, int32_t& Style, QString& HelpText, plat::VBool& Modal,
                              plat::Variant& Picture);

    static const plat::com::DispatchTable<cAlertBox>& dispatchTable();
};

} // namespace Klaxel
