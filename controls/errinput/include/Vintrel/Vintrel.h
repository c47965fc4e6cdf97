#pragma once
// Vintrel's validated-input error display: placed beside an input control, it shows an error
// icon and text when the input's key, paste or validation handlers reject something; the icon can
// flash and a system sound can play.
//
// Late binding: plat::com::createObject("Vintrel.ErrInput"). Early binding:
// plat::com::createInstance<Vintrel::_ErrInput>(Vintrel::CLSID_ErrInput). Either way the object is
// also a plat::ui::UserControl whose surface() the host places on its form.
//
// Events: Click, DblClick; Flashing and FlashedCompleted at the start and end of every flash tick;
// FlashedEndFired (the end-of-run action eiDoFlashedEndFired); MouseDown, MouseMove,
// MouseUp(Button: Integer, Shift: Integer, X: Single, Y: Single), every argument by reference, X
// and Y in twips of the element under the mouse (icon, label or the control's surface).
#include <plat/base/dispatch.h>
#include <plat/base/text.h>
#include <plat/com/guid.h>

#include <QString>
#include <cstdint>

namespace Vintrel {

inline constexpr char kProgId_ErrInput[] = "Vintrel.ErrInput";
inline constexpr plat::com::Guid CLSID_ErrInput{"{6F0B7C52-2D8E-4E51-9A3C-1B7E4F20C0D5}"};

enum enShown : int32_t { eiShownLeftToRight = 0, eiShownRightToLeft = 1 };
enum enFlashCompletes : int32_t {
    eiDoNothing = 0,
    eiDoBeepSound = 1,
    eiDoClearLabel = 2,
    eiDoClearLabelBeepSound = 3,
    eiDoClearAllErrInfo = 4,
    eiDoFlashedEndFired = 5,
};
enum enFlashCounts : int32_t {
    eiForever = -1,
    eiTwo = 2,
    eiFour = 4,
    eiSix = 6,
    eiEight = 8,
    eiTen = 10,
    eiTwelve = 12,
    eiFourteen = 14,
    eiSixteen = 16,
    eiEighteen = 18,
    eiTwenty = 20,
};
enum enFlashRates : int32_t {
    eiFlash200 = 200,
    eiFlash300 = 300,
    eiFlash400 = 400,
    eiFlash500 = 500,
    eiFlash600 = 600,
    eiFlash700 = 700,
    eiFlash800 = 800,
    eiFlash900 = 900,
    eiFlash1000 = 1000,
    eiFlash1500 = 1500,
    eiFlash2000 = 2000,
};
enum enBeepSoundType : int32_t {
    eiNone = 0,
    eiSystemDefault = 1,
    eiSystemAsterisk = 2,
    eiSystemExclamation = 3,
    eiSystemHand = 4,
    eiSystemQuestion = 5,
};
enum eiBackStyles : int32_t { Transparent = 0, Opaque = 1 };
enum enAlignments : int32_t {
    eiAlignNone = 0,
    eiAlignLeft = 1,
    eiAlignRight = 2,
    eiAlignTop = 3,
    eiAlignBottom = 4,
    eiAlignTopRight = 5,
    eiAlignBottomRight = 6,
};
enum enAsciiSetCode : int32_t {
    eiNumbersOnly = 0,
    eiStandardLettersUnderscoreHighScoringLetters = 1,
    eiNoFilenameIllegalCharacters = 2,
    eiNoFilenameIllegalCharactersColonForewardSlash = 3,
    eiStandardUcaseLettersNumbers = 4,
    eiAlphabetic = 5,
    eiAlphaNumeric = 6,
    eiLCaseAlphabetic = 7,
    eiUCaseAlphabetic = 8,
    eiCustomCodedAsciiSet = 9,
};
// Declared for callers; no member takes it.
enum enIconTypeDisplayed : int32_t {
    eiExclamationStop = 0,
    eiExclamation = 1,
    eiPoundSign = 2,
    eiQuestion = 3,
    eiAsterisk = 4,
    eiLeftArrow = 5,
    eiLeftUpArrow = 6,
    eiUpArrow = 7,
    eiRightUpArrow = 8,
    eiRightArrow = 9,
    eiRightDownArrow = 10,
    eiDownArrow = 11,
    eiLeftDownArrow = 12,
    eiCustomIcon = 13,
};

// Members in slot order. Setters tell the container which persisted property changed. No
// validation method changes its by-reference arguments.
class _ErrInput : public plat::IDispatch {
public:
    // The image list the icon pictures come from: at run time the list object (Nothing when none),
    // in design mode its name ("(None)", "Name" or "Name(index)"). Let takes a name or a list
    // object, set a list object or Nothing; anything else raises 380.
    virtual plat::Variant ImageList() = 0;
    virtual void letImageList(plat::Variant& value) = 0;
    virtual void setImageList(plat::ObjectRef& value) = 0;
    // Icon left of the label (eiShownLeftToRight) or right of it, keeping the right edge.
    virtual int32_t Shown() = 0;
    virtual void setShown(int32_t value) = 0; // 16-bit: error 6 beyond
    // Shows the text, or the validation message when it is empty (hiding the display when both are).
    virtual void ShowThisErrInfo(QString& sErrLabelInfo) = 0;
    virtual void ClearErrInfo() = 0;
    // Device names, a period, a trailing blank and characters file names may not hold; shows what
    // is wrong and answers False, or answers True.
    virtual plat::VBool ValidateNameForFile(QString sFileTestName, plat::VBool& bAllowPeriod,
                                            plat::VBool& bAllowSpace) = 0;
    // The key code to use for a file-name key, 0 to swallow it.
    virtual int16_t IsAsciiFileOkToGo(int16_t& KeyAscii, int16_t& iKsciiCheckTo, plat::VBool& bForceUpperCase,
                                      plat::VBool& bChangeSpaceToUnderScore, plat::VBool& bAllowPeriod) = 0;
    // Shows the distinct characters of the text that the set rejects; True when there were any.
    virtual plat::VBool PastedInvalidChar(QString& sPossiblePaste, int32_t& btTyCodes) = 0;
    // KeyAscii when the set accepts it, else 0.
    virtual int16_t IsAsciiNameOkToGo(int16_t& KeyAscii, int32_t& btTyCodes) = 0;
    virtual int32_t BackColor() = 0;
    virtual void setBackColor(int32_t value) = 0;
    virtual int32_t ForeColor() = 0;
    virtual void setForeColor(int32_t value) = 0;
    virtual plat::VBool BeepOnInvalid() = 0;
    virtual void setBeepOnInvalid(plat::VBool value) = 0;
    virtual plat::VBool ShowLabel() = 0;
    virtual void setShowLabel(plat::VBool value) = 0;
    virtual plat::VBool Enabled() = 0;
    virtual void setEnabled(plat::VBool value) = 0;
    virtual plat::ObjectRef Font() = 0;
    virtual void setFont(plat::ObjectRef& value) = 0;
    virtual void Refresh() = 0;
    virtual QString Caption() = 0;
    virtual void setCaption(const QString& value) = 0;
    virtual int32_t WhatsThisHelpID() = 0;
    virtual void setWhatsThisHelpID(int32_t value) = 0;
    virtual int32_t OnFlashCompletes() = 0;
    virtual void setOnFlashCompletes(int32_t value) = 0; // 16-bit: error 6 beyond
    // Key or index (from 1) of the icon's picture in the image list; "0" the built-in picture.
    virtual QString IconImage() = 0;
    virtual void setIconImage(const QString& value) = 0;
    virtual QString IconImageFlashed() = 0;
    virtual void setIconImageFlashed(const QString& value) = 0;
    virtual int32_t AlignmentTo() = 0;
    virtual void setAlignmentTo(int32_t value) = 0;
    virtual QString BuddyControl() = 0;
    virtual void setBuddyControl(const QString& value) = 0;
    virtual plat::ObjectRef MouseIcon() = 0;
    virtual void setMouseIcon(plat::ObjectRef& value) = 0;
    virtual QString ErrToolTip() = 0;
    virtual void setErrToolTip(const QString& value) = 0;
    virtual QString ToolTipText() = 0;
    virtual void setToolTipText(const QString& value) = 0;
    virtual plat::VBool IconFlash() = 0;
    virtual void setIconFlash(plat::VBool value) = 0;
    virtual plat::VBool IconInvertFlashed() = 0;
    virtual void setIconInvertFlashed(plat::VBool value) = 0;
    // Milliseconds between flash ticks, 1 to 64999; other values raise 380.
    virtual int32_t IconRateOfFlash() = 0;
    virtual void setIconRateOfFlash(int32_t value) = 0;
    // Ticks in one flash run; negative or above 21: until cleared.
    virtual int32_t IconFlashes() = 0;
    virtual void setIconFlashes(int32_t value) = 0;
    // Twips between icon and label.
    virtual int16_t IconPadding() = 0;
    virtual void setIconPadding(int16_t value) = 0;
    virtual plat::ObjectRef GetBuddyFont() = 0;
    virtual int16_t GetBuddyFontCharset() = 0;
    // 256 characters, one per code: "1" invalid in the custom set (eiCustomCodedAsciiSet).
    virtual QString GetCustomAsciiCodes() = 0;
    // "(Default)" or "(Custom)"; a text of exactly 256 characters replaces the flags.
    virtual QString SetCustomAsciiCodes() = 0;
    virtual void setSetCustomAsciiCodes(const QString& value) = 0;
    virtual int32_t LabelBackStyle() = 0;
    virtual void setLabelBackStyle(int32_t value) = 0;
    virtual int32_t LabelBackColor() = 0;
    virtual void setLabelBackColor(int32_t value) = 0;
    virtual int32_t BeepTypeSound() = 0;
    virtual void setBeepTypeSound(int32_t value) = 0;
};

} // namespace Vintrel
