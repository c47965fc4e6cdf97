#pragma once
// Hoverel's link control: a caption (or a picture with the caption centred on it) whose colour
// follows the mouse; releasing the left button over it opens its address, runs the mail form
// first or tells the container to act; the right button can copy the address; dragging offers
// the address as a link.
//
// Late binding: plat::com::createObject("Hoverel.HyperLink"). Early binding:
// plat::com::createInstance<Hoverel::_HyperLink>(Hoverel::CLSID_HyperLink). Either way the object
// is also a plat::ui::UserControl whose surface() the host places on its form.
//
// Events: Click; MouseDown, MouseUp(Button: Integer, Shift: Integer, X: Single, Y: Single), every
// argument by reference, X and Y in twips (the control's own injected presses and releases
// included); BeforeActivate and AfterActivate around a left-button activation; HyperError(text)
// when the address could not be opened; LinkCopied(address) after a right-button copy;
// RunInternal in place of opening when RunLinkInternal is set.
#include <plat/base/dispatch.h>
#include <plat/base/text.h>
#include <plat/com/guid.h>

#include <QString>
#include <cstdint>

namespace Hoverel {

inline constexpr char kProgId_HyperLink[] = "Hoverel.HyperLink";
inline constexpr plat::com::Guid CLSID_HyperLink{"{3C5E9A41-7B20-4D8F-A6E1-52D0C94B1F37}"};

// The protocol put before the address.
enum enLinkProtocols : int32_t {
    LP_NONE = -1,
    LP_FILE = 0,
    LP_FTP = 1,
    LP_GOPHER = 2,
    LP_HTTP = 3,
    LP_HTTPS = 4,
    LP_MAILTO = 5,
    LP_MID = 6,
    LP_NEWS = 7,
    LP_NNTP = 8,
    LP_PROSPERO = 9,
    LP_RES = 10,
    LP_TELNET = 11,
    LP_WAIS = 12,
};
enum enLinkBackStyles : int32_t { Transparent = 0, Opaque = 1 };

// The names the control's properties are saved under in its container's property bag.
namespace persisted {
inline const QString LinkActivatedColor = QStringLiteral("LinkActivatedColor");
inline const QString LinkActiveVisited = QStringLiteral("LinkActiveVisited");
inline const QString LinkHotColor = QStringLiteral("LinkHotColor");
inline const QString LinkNormalColor = QStringLiteral("LinkNormalColor");
inline const QString BackColor = QStringLiteral("BackColor");
inline const QString LinkOpenStyle = QStringLiteral("LinkOpenStyle");
inline const QString LinkAddress = QStringLiteral("LinkAddress");
inline const QString RunLinkInternal = QStringLiteral("RunLinkInternal");
inline const QString LinkRightClickCopy = QStringLiteral("LinkRightClickCopy");
inline const QString LinkCaption = QStringLiteral("LinkCaption");
inline const QString AutoSize = QStringLiteral("AutoSize");
inline const QString MouseIcon = QStringLiteral("MouseIcon");
inline const QString Enabled = QStringLiteral("Enabled");
inline const QString Font = QStringLiteral("Font");
inline const QString LinkProtocolType = QStringLiteral("LinkProtocolType");
inline const QString LinkErrorsShown = QStringLiteral("LinkErrorsShown");
inline const QString LinkShowFillOut = QStringLiteral("LinkShowFillOut");
inline const QString LinkSubject = QStringLiteral("LinkSubject");
inline const QString LinkBody = QStringLiteral("LinkBody");
inline const QString MaskColor = QStringLiteral("MaskColor");
inline const QString MaskPicture = QStringLiteral("MaskPicture");
inline const QString Picture = QStringLiteral("Picture");
inline const QString BackStyle = QStringLiteral("BackStyle");
} // namespace persisted

// Members in slot order. Setters tell the container which persisted property changed.
class _HyperLink : public plat::IDispatch {
public:
    // Activates the link as a release of that button over it would: 1 left, 2 right; others
    // do nothing.
    virtual void RunOpenLink(int16_t& Button) = 0;
    virtual void Refresh() = 0;
    virtual int32_t LinkActivatedColor() = 0;
    virtual void setLinkActivatedColor(int32_t value) = 0;
    virtual plat::VBool LinkActiveVisited() = 0;
    virtual void setLinkActiveVisited(plat::VBool value) = 0;
    virtual int32_t LinkHotColor() = 0;
    virtual void setLinkHotColor(int32_t value) = 0;
    virtual int32_t LinkNormalColor() = 0;
    virtual void setLinkNormalColor(int32_t value) = 0;
    virtual int32_t BackColor() = 0;
    virtual void setBackColor(int32_t value) = 0;
    // Kept and saved; the desktop's opener takes no show command.
    virtual int32_t LinkOpenStyle() = 0;
    virtual void setLinkOpenStyle(int32_t value) = 0;
    virtual QString LinkAddress() = 0;
    virtual void setLinkAddress(const QString& value) = 0;
    virtual plat::VBool RunLinkInternal() = 0;
    virtual void setRunLinkInternal(plat::VBool value) = 0;
    virtual plat::VBool LinkRightClickCopy() = 0;
    virtual void setLinkRightClickCopy(plat::VBool value) = 0;
    virtual QString LinkCaption() = 0;
    virtual void setLinkCaption(const QString& value) = 0;
    virtual plat::VBool AutoSize() = 0;
    virtual void setAutoSize(plat::VBool value) = 0;
    virtual plat::ObjectRef MouseIcon() = 0;
    virtual void setMouseIcon(plat::ObjectRef& value) = 0;
    virtual plat::VBool Enabled() = 0;
    virtual void setEnabled(plat::VBool value) = 0;
    virtual plat::ObjectRef Font() = 0;
    virtual void setFont(plat::ObjectRef& value) = 0;
    virtual int32_t LinkProtocolType() = 0;
    virtual void setLinkProtocolType(int32_t value) = 0;
    virtual plat::VBool LinkErrorsShown() = 0;
    virtual void setLinkErrorsShown(plat::VBool value) = 0;
    virtual plat::VBool LinkShowFillOut() = 0;
    virtual void setLinkShowFillOut(plat::VBool value) = 0;
    virtual QString LinkSubject() = 0;
    virtual void setLinkSubject(const QString& value) = 0;
    virtual QString LinkBody() = 0;
    virtual void setLinkBody(const QString& value) = 0;
    virtual int32_t MaskColor() = 0;
    virtual void setMaskColor(int32_t value) = 0;
    virtual plat::ObjectRef MaskPicture() = 0;
    virtual void setMaskPicture(plat::ObjectRef& value) = 0;
    virtual plat::ObjectRef Picture() = 0;
    virtual void setPicture(plat::ObjectRef& value) = 0;
    // 16-bit: error 6 beyond.
    virtual int32_t BackStyle() = 0;
    virtual void setBackStyle(int32_t value) = 0;
};

// The mail form's carrier, made by the control for one activation; clients cannot create it.
class _clsMail : public plat::IDispatch {
public:
    // The window the mail form stays above.
    virtual plat::ObjectRef f_pass_me() = 0;
    virtual void setf_pass_me(plat::ObjectRef& value) = 0;
    virtual QString LinkSubject() = 0;
    virtual void setLinkSubject(const QString& value) = 0;
    virtual QString LinkBody() = 0;
    virtual void setLinkBody(const QString& value) = 0;
    // Shows the form modally; True when the user chose Send, and then LinkSubject and LinkBody
    // hold the edited texts, encoded.
    virtual plat::VBool FillOutMail() = 0;
};

} // namespace Hoverel
