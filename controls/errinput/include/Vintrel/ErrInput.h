/*
 * Declares ErrInput, the error display that implements the _ErrInput dispatch interface, raises
 * events as an EventSource and draws on a UserControl surface. The public members are the
 * interface's properties and methods; most setters store a value and tell the container which
 * property changed. initProperties, readProperties and writeProperties restore and persist those
 * values. On the surface sit an icon QLabel and a Label, with a Timer that drives flashing and a
 * MouseRelay that turns mouse input into events. The private helpers keep layout, flashing,
 * pictures and buddy alignment in step with the stored fields.
 */
#pragma once
// The ErrInput control for hosts that link it (target vintrel_control):
//
//   auto err = std::make_shared<Vintrel::ErrInput>();
//   err->surface()->setParent(form);     // placed
//   err->initNew();                      // a new control (or load(bag) with saved properties)
//   int16_t key = ...; int32_t set = Vintrel::eiNumbersOnly;
//   key = err->IsAsciiNameOkToGo(key, set);   // 0: swallow the key
//
// Members as in Vintrel.h; events through plat::com::connectEvents (or EventSink).
#include <Vintrel/Vintrel.h>

#include <plat/com/com.h>
#include <plat/ui/font_object.h>
#include <plat/ui/user_control.h>

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QLabel;

namespace plat::ui {
class Extender;
class Label;
class Timer;
} // namespace plat::ui

namespace Vintrel {

// Three bases: the dispatch interface callers bind to, the source that raises its events, and the
// user control that gives it a surface and ambient properties.
class ErrInput final : public plat::com::Dispatch<ErrInput, _ErrInput>,
                       public plat::com::EventSource,
                       public plat::ui::UserControl {
public:
    // Builds the icon, label and timer on the surface, so every accessor below can use them from
    // construction on.
    ErrInput();
    // Stops the flash timer, drops the font callback and deletes the mouse relay, which has no
    // QObject parent.
    ~ErrInput() override;

    plat::Variant ImageList() override;
    void letImageList(plat::Variant& value) override;
    void setImageList(plat::ObjectRef& value) override;
    int32_t Shown() override { return shown_; }
    // Stored in 16 bits: a value outside -32768..32767 raises Overflow and keeps the old value.
    void setShown(int32_t value) override;
    void ShowThisErrInfo(QString& sErrLabelInfo) override;
    void ClearErrInfo() override;
    plat::VBool ValidateNameForFile(QString sFileTestName, plat::VBool& bAllowPeriod,
                                    plat::VBool& bAllowSpace) override;
    int16_t IsAsciiFileOkToGo(int16_t& KeyAscii, int16_t& iKsciiCheckTo, plat::VBool& bForceUpperCase,
                              plat::VBool& bChangeSpaceToUnderScore, plat::VBool& bAllowPeriod) override;
    plat::VBool PastedInvalidChar(QString& sPossiblePaste, int32_t& btTyCodes) override;
    int16_t IsAsciiNameOkToGo(int16_t& KeyAscii, int32_t& btTyCodes) override;
    int32_t BackColor() override;
    void setBackColor(int32_t value) override;
    int32_t ForeColor() override;
    void setForeColor(int32_t value) override;
    plat::VBool BeepOnInvalid() override { return beepOnInvalid_; }
    void setBeepOnInvalid(plat::VBool value) override;
    plat::VBool ShowLabel() override { return showLabel_; }
    void setShowLabel(plat::VBool value) override;
    plat::VBool Enabled() override;
    void setEnabled(plat::VBool value) override;
    plat::ObjectRef Font() override { return font_; }
    void setFont(plat::ObjectRef& value) override;
    void Refresh() override;
    QString Caption() override;
    void setCaption(const QString& value) override;
    int32_t WhatsThisHelpID() override { return whatsThisHelpId_; }
    void setWhatsThisHelpID(int32_t value) override;
    int32_t OnFlashCompletes() override { return onFlashCompletes_; }
    void setOnFlashCompletes(int32_t value) override;
    QString IconImage() override { return iconImage_; }
    void setIconImage(const QString& value) override;
    QString IconImageFlashed() override { return iconImageFlashed_; }
    void setIconImageFlashed(const QString& value) override;
    int32_t AlignmentTo() override { return alignmentTo_; }
    void setAlignmentTo(int32_t value) override;
    QString BuddyControl() override { return buddyName_; }
    void setBuddyControl(const QString& value) override;
    plat::ObjectRef MouseIcon() override { return mouseIcon_; }
    void setMouseIcon(plat::ObjectRef& value) override;
    QString ErrToolTip() override { return errToolTip_; }
    void setErrToolTip(const QString& value) override;
    QString ToolTipText() override { return toolTipText_; }
    void setToolTipText(const QString& value) override;
    plat::VBool IconFlash() override { return iconFlash_; }
    void setIconFlash(plat::VBool value) override;
    plat::VBool IconInvertFlashed() override { return iconInvertFlashed_; }
    void setIconInvertFlashed(plat::VBool value) override;
    int32_t IconRateOfFlash() override;
    void setIconRateOfFlash(int32_t value) override;
    int32_t IconFlashes() override { return iconFlashes_; }
    void setIconFlashes(int32_t value) override;
    int16_t IconPadding() override { return iconPadding_; }
    void setIconPadding(int16_t value) override;
    plat::ObjectRef GetBuddyFont() override { return buddyFont_; }
    // Reads the charset of buddyFont_, which the constructor creates, so the pointer is set from
    // the start.
    int16_t GetBuddyFontCharset() override { return buddyFont_->charset(); }
    QString GetCustomAsciiCodes() override { return customFlags_; }
    // Compares the flags with the default ones: "(Default)" when they match, otherwise "(Custom)".
    QString SetCustomAsciiCodes() override;
    void setSetCustomAsciiCodes(const QString& value) override;
    int32_t LabelBackStyle() override;
    void setLabelBackStyle(int32_t value) override;
    int32_t LabelBackColor() override;
    void setLabelBackColor(int32_t value) override;
    int32_t BeepTypeSound() override { return beepTypeSound_; }
    void setBeepTypeSound(int32_t value) override;

    // The container reports that its ambient property `name` changed.
    void ambientPropertyChanged(const QString& name) override;

    // The pages a designer shows, in this order; createPropertyPage builds only the control's own
    // four of them.
    QStringList propertyPages() const override;
    QString propertyPageOf(const QString& property) const override;
    std::unique_ptr<plat::ui::PropertyPage> createPropertyPage(const QString& name) const override;
    // The form the control sits on, as its container lists the form's controls (null when it
    // lists none); the image-list page finds the image lists there.
    const plat::ui::FormControls* GetParentForm() const { return formControls(); }

    // The child elements, for hosts and tests that look at what shows.
    QLabel* icon() const { return icon_; }
    plat::ui::Label* label() const { return label_; }
    plat::ui::Timer* flashTimer() const { return timer_; }
    // The message the last paste check or name check left.
    QString validationMessage() const { return message_; }

    // The names the control can take as its buddy: every other control of its form, array
    // members as "Name(index)", in the form's order.
    QStringList collectBuddyNames() const;

    // Built once and maps the late-bound names, argument names and defaults onto these members.
    static const plat::com::DispatchTable<ErrInput>& dispatchTable();

protected:
    void initProperties() override;
    // Applies each saved entry on its own; one that fails keeps its default and the others still
    // load.
    void readProperties(const plat::ui::PropertyBag& bag) override;
    void writeProperties(plat::ui::PropertyBag& bag) override;
    // Called when the surface changes size; it refits the icon and label.
    void resized() override;

private:
    class MouseRelay;

    // Sets the label text and resizes it; only a text that differs moves the surface.
    void setLabelText(const QString& text);
    void textChanged();
    // Places the icon and label inside the current surface width according to shown_.
    void arrangeIconAndLabel();
    void fitToContent();
    // For a right-to-left control, moves the surface so its right edge returns to anchor_.
    void keepRightEdge();
    void recordAnchor();
    // Moves next to the control the buddy name names (into its container first) and takes its font.
    void alignToBuddy();
    void placeBy(plat::ui::Extender& me, const plat::ui::Extender& buddy);
    // Shows message_ as the caption, or hides the display when message_ is empty.
    void showErrInfoText();
    void showDisplay();
    void hideDisplay();
    void playInvalidSound();
    // One tick of the flash timer: swaps pictures, counts the tick and ends the run when
    // IconFlashes ticks have passed.
    void flashTick();
    void doFlashCompletesAction();
    void setIconPicture(const QString& key);
    // Swaps in a new font object and watches it, so later changes to that object are applied to
    // the label.
    void wearFont(std::shared_ptr<plat::ui::FontObject> font);
    void applyFont();
    // Checks the range 1..64999 and sets the timer interval; a value out of range raises 380.
    void applyRate(int32_t value);
    // False in design mode; several members act differently in each mode.
    bool userMode() const { return ambientUserMode(); }

    // The three widgets have the surface as their parent, so they go when the surface goes.
    QLabel* icon_ = nullptr;
    plat::ui::Label* label_ = nullptr;
    plat::ui::Timer* timer_ = nullptr;
    // Has no QObject parent; the destructor deletes it.
    MouseRelay* relay_ = nullptr;

    std::shared_ptr<plat::ui::FontObject> font_;
    // The handle that watch returned, needed to unwatch the font before it is replaced.
    int fontWatch_ = 0;
    // The font of the buddy control, or the parent's font when there is no buddy.
    std::shared_ptr<plat::ui::FontObject> buddyFont_;
    plat::ObjectRef mouseIcon_;
    // The live image list that pictures come from; in design mode it is only set when a name
    // resolves.
    plat::ObjectRef imageListRef_;
    // The name that is saved and shown in design mode: "(None)", "Name" or "Name(index)".
    QString imageListName_;
    // 256 flag characters, one per code; "1" marks a code the custom set rejects.
    QString customFlags_;
    // Rebuilt from customFlags_ whenever the flags change or load, so the custom set never uses
    // stale flags.
    std::optional<std::vector<int32_t>> invalidCodes_;
    // The last text a paste or file-name check produced; ShowThisErrInfo falls back to it.
    QString message_;
    QString buddyName_;
    QString errToolTip_;
    QString toolTipText_;
    // "0" stands for the built-in picture.
    QString iconImage_ = QStringLiteral("0");
    QString iconImageFlashed_ = QStringLiteral("0");
    int32_t beepTypeSound_ = eiSystemDefault;
    int32_t iconFlashes_ = eiTen;
    int32_t alignmentTo_ = eiAlignNone;
    int32_t whatsThisHelpId_ = 0;
    // Ticks in the current run; flashTick keeps it between 1 and 21.
    int32_t flashCount_ = 0;
    int16_t shown_ = eiShownLeftToRight;
    int16_t iconPadding_ = 0;
    int16_t onFlashCompletes_ = eiDoNothing;
    int16_t labelBackStyle_ = Transparent;
    plat::VBool iconFlash_ = plat::kFalse;
    plat::VBool iconInvertFlashed_ = plat::kFalse;
    plat::VBool showLabel_ = plat::kTrue;
    plat::VBool beepOnInvalid_ = plat::kTrue;
    // Which picture the next tick shows: false gives the flashed one.
    bool flashToggle_ = false;
    // Guards fitToContent against re-entry through resized().
    bool fitting_ = false;
    // The x in pixels of the surface's right edge when the icon is on the right, otherwise of its
    // left edge.
    double anchor_ = 0;
};

} // namespace Vintrel
