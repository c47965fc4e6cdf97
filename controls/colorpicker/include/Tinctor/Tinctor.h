#pragma once
// Tinctor's colour picker control: a small "..." button that opens the colour dialog, and the
// same dialog for any caller through SelectColor. The dialog's 16 custom colours are kept per
// user and per host program between runs.
//
// Late binding: plat::com::createObject("Tinctor.BrowseForColor"). Early binding:
// plat::com::createInstance<Tinctor::_BrowseForColor>(Tinctor::CLSID_BrowseForColor). Either
// way the object is also a plat::ui::UserControl whose surface() the host places on its form.
//
// Events, every argument by reference:
//   ColorChanged(NewerColor: Boolean, NewPickedColor: Long)  after the button's dialog
//   Click()                                                  the button was clicked, before the dialog
//   MouseMove, MouseUp, MouseDown(Button: Integer, Shift: Integer, X: Single, Y: Single)
//                                                            over the button, X and Y in twips
//   DesignColorReset(DesignedColor: Long)                    by ResetDesignColor; assigning to the
//                                                            argument changes the design colour
#include <plat/base/dispatch.h>
#include <plat/base/text.h>
#include <plat/com/guid.h>

#include <QString>
#include <cstdint>

namespace Tinctor {

inline constexpr char kProgId_BrowseForColor[] = "Tinctor.BrowseForColor";
inline constexpr plat::com::Guid CLSID_BrowseForColor{"{BACF9C20-468F-49FC-8CDB-E5F32BCF53DE}"};

// SelectColor's answer when the user cancels.
inline constexpr int32_t kColorCancelled = -1;

// Members in slot order.
class _BrowseForColor : public plat::IDispatch {
public:
    // Opens the colour dialog owned by the window hWndParent (see plat::ui::windowHandle),
    // starting at InitColor (RGB, passed on unchanged), expanded when ShowFullOpen is True.
    // Answers the chosen RGB colour, or kColorCancelled. The custom colours are read before the
    // dialog and written back only after OK. No argument is changed.
    virtual int32_t SelectColor(int32_t& hWndParent, int32_t& InitColor, plat::VBool& ShowFullOpen) = 0;
    // The control's background colour (an OLE colour). Set while the container designs the form,
    // it also becomes the design colour.
    virtual int32_t PickColor() = 0;
    virtual void setPickColor(int32_t value) = 0;
    // Whether the button's own dialog opens expanded (True in a new control).
    virtual plat::VBool FullOpen() = 0;
    virtual void setFullOpen(plat::VBool value) = 0;
    virtual plat::VBool Enabled() = 0;
    virtual void setEnabled(plat::VBool value) = 0;
    // The button's font object (plat::ui::FontObject); the control follows changes made through it.
    // Setting Nothing raises 424.
    virtual plat::ObjectRef Font() = 0;
    virtual void setFont(plat::ObjectRef& value) = 0;
    virtual QString Caption() = 0;
    virtual void setCaption(const QString& value) = 0;
    virtual QString ToolTipText() = 0;
    virtual void setToolTipText(const QString& value) = 0;
    virtual int32_t WhatsThisHelpID() = 0;
    virtual void setWhatsThisHelpID(int32_t value) = 0;
    // Sets PickColor to the design colour, then raises DesignColorReset.
    virtual void ResetDesignColor() = 0;
};

} // namespace Tinctor
