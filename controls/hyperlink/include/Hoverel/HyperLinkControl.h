/*
 * Implements the link control as one object that serves three roles: the _HyperLink dispatch
 * interface, the source of its events, and the drawing control whose surface a host places. Plain
 * properties live in the fields below and their getters return them directly. The background, mask
 * colour and back style are read from the drawing control's own state instead. Mouse handlers keep
 * the hot, pressed and dragging flags, and SetLinkColors takes those same three states. The usage
 * example places the surface first, then calls initNew or loads a saved bag before setting
 * properties.
 */
#pragma once
// The HyperLink control for hosts that link it (target hoverel_control):
//
//   auto link = std::make_shared<Hoverel::HyperLink>();
//   link->surface()->setParent(form);          // placed
//   link->initNew();                           // a new control (or load(bag) with saved properties)
//   link->setLinkCaption("Home page");
//   link->setLinkAddress("https://example.com/");
//   int16_t left = 1;
//   link->RunOpenLink(left);                   // opens it, as a click would
//
// Members as in HyperLink.h; events through plat::com::connectEvents (or EventSink).
#include <Hoverel/HyperLink.h>

#include <plat/com/com.h>
#include <plat/ui/drawing_control.h>
#include <plat/ui/font_object.h>

#include <memory>

namespace plat::ui {
// Reached only through the drag_ pointer, so a forward declaration is enough here.
class DragSource;
}

namespace Hoverel {

class HyperLink final : public plat::com::Dispatch<HyperLink, _HyperLink>,
                        public plat::com::EventSource,
                        public plat::ui::DrawingControl {
public:
    HyperLink();
    ~HyperLink() override;

    void RunOpenLink(int16_t& Button) override;
    void Refresh() override;
    int32_t LinkActivatedColor() override { return activatedColor_; }
    void setLinkActivatedColor(int32_t value) override;
    plat::VBool LinkActiveVisited() override { return activeVisited_; }
    void setLinkActiveVisited(plat::VBool value) override;
    int32_t LinkHotColor() override { return hotColor_; }
    void setLinkHotColor(int32_t value) override;
    int32_t LinkNormalColor() override { return normalColor_; }
    void setLinkNormalColor(int32_t value) override;
    // BackColor, MaskColor and BackStyle keep no field of their own. They read backColor(),
    // maskColor() and backStyle() from the drawing control, and BackStyle converts its value to
    // int32_t.
    int32_t BackColor() override { return backColor(); }
    void setBackColor(int32_t value) override;
    int32_t LinkOpenStyle() override { return openStyle_; }
    void setLinkOpenStyle(int32_t value) override;
    QString LinkAddress() override { return address_; }
    void setLinkAddress(const QString& value) override;
    plat::VBool RunLinkInternal() override { return runInternal_; }
    void setRunLinkInternal(plat::VBool value) override;
    plat::VBool LinkRightClickCopy() override { return rightClickCopy_; }
    void setLinkRightClickCopy(plat::VBool value) override;
    QString LinkCaption() override { return caption_; }
    void setLinkCaption(const QString& value) override;
    plat::VBool AutoSize() override { return autoSize_; }
    void setAutoSize(plat::VBool value) override;
    plat::ObjectRef MouseIcon() override;
    void setMouseIcon(plat::ObjectRef& value) override;
    plat::VBool Enabled() override;
    void setEnabled(plat::VBool value) override;
    plat::ObjectRef Font() override { return font_; }
    void setFont(plat::ObjectRef& value) override;
    int32_t LinkProtocolType() override { return protocol_; }
    void setLinkProtocolType(int32_t value) override;
    plat::VBool LinkErrorsShown() override { return errorsShown_; }
    void setLinkErrorsShown(plat::VBool value) override;
    plat::VBool LinkShowFillOut() override { return showFillOut_; }
    void setLinkShowFillOut(plat::VBool value) override;
    QString LinkSubject() override { return subject_; }
    void setLinkSubject(const QString& value) override;
    QString LinkBody() override { return body_; }
    void setLinkBody(const QString& value) override;
    int32_t MaskColor() override { return maskColor(); }
    void setMaskColor(int32_t value) override;
    plat::ObjectRef MaskPicture() override;
    void setMaskPicture(plat::ObjectRef& value) override;
    plat::ObjectRef Picture() override;
    void setPicture(plat::ObjectRef& value) override;
    int32_t BackStyle() override { return int32_t(backStyle()); }
    void setBackStyle(int32_t value) override;

    // The property pages, as a designer shows them.
    QStringList propertyPages() const override;
    // The name is a property name. createPropertyPage returns a new page that the caller owns
    // through unique_ptr.
    QString propertyPageOf(const QString& property) const override;
    std::unique_ptr<plat::ui::PropertyPage> createPropertyPage(const QString& name) const override;

    // The hover state, for hosts and tests that look at it.
    bool isHot() const { return hot_; }
    bool isPressed() const { return pressed_; }
    bool isDragging() const { return dragging_; }
    // Where the caption was last printed, in twips.
    QPointF textPosition() const { return {textX_, textY_}; }
    // The built-in pointing hand: 32 by 32 pixels, hot spot (13, 11).
    static plat::ui::PictureRef handCursor();

    // Static, so a single table serves every instance.
    static const plat::com::DispatchTable<HyperLink>& dispatchTable();

protected:
    // initProperties and readProperties match the initNew and load paths in the usage example.
    // writeProperties saves the values under the names in the persisted namespace.
    void initProperties() override;
    void readProperties(const plat::ui::PropertyBag& bag) override;
    void writeProperties(plat::ui::PropertyBag& bag) override;
    void resized() override;
    bool surfaceEvent(QEvent* event) override;

private:
    // Takes the same three states that hot_, pressed_ and dragging_ record, so the caption colour
    // can follow the mouse.
    void SetLinkColors(bool hot, bool pressed, bool dragging);
    void DrawLink();
    QString GetProtocolPrefix() const;
    void ShellOpenLink(const QString& target);
    void ReportLinkError(const QString& text);
    void ShowTheFillOutForm();
    // Takes the button by reference, as RunOpenLink does, so RunOpenLink's Button can be passed
    // straight on.
    void activate(int16_t& button);

    // The handlers take the same button, shift and position arguments that the MouseDown and
    // MouseUp events carry.
    void mouseDown(int16_t button, int16_t shift, float x, float y);
    void mouseMove(int16_t button, int16_t shift, float x, float y);
    void mouseUp(int16_t button, int16_t shift, float x, float y);
    void doubleClick();
    void startDrag();
    // down chooses between an injected press and an injected release. Such presses and releases
    // are reported through MouseDown and MouseUp like real ones.
    void inject(bool down);
    // The button counts as up again and the link as neither hot nor pressed.
    void letGo();
    // The font arrives by shared_ptr, so the control shares its ownership with other holders.
    void wearFont(std::shared_ptr<plat::ui::FontObject> font);
    // Takes a width and height in twips, the unit that textPosition also uses.
    void sizeTo(double widthTwips, double heightTwips);
    double widthTwips() const;
    double heightTwips() const;

    std::shared_ptr<plat::ui::FontObject> font_;
    int fontWatch_ = 0;
    // Starts null.
    plat::ui::DragSource* drag_ = nullptr;
    QString address_;
    QString caption_;
    QString subject_;
    QString body_;
    // These defaults hold for a freshly constructed object, before any property initialisation or
    // loading.
    int32_t activatedColor_ = 0xFF;
    int32_t hotColor_ = 0xFF0000;
    int32_t normalColor_ = 0x800000;
    int32_t openStyle_ = 1;
    int32_t protocol_ = LP_NONE;
    plat::VBool activeVisited_ = plat::kFalse;
    plat::VBool runInternal_ = plat::kFalse;
    plat::VBool rightClickCopy_ = plat::kFalse;
    plat::VBool autoSize_ = plat::kFalse;
    plat::VBool errorsShown_ = plat::kFalse;
    plat::VBool showFillOut_ = plat::kFalse;
    // Read through isHot, isPressed and isDragging. letGo clears the first two.
    bool hot_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    bool skipMouseEvent_ = false;
    // A press reached the surface since its last release: the release is a click.
    bool clickArmed_ = false;
    // The position of the last press, as mouseDown receives it.
    float pressX_ = 0, pressY_ = 0;
    // Backing fields for textPosition().
    float textX_ = 0, textY_ = 0;
};

} // namespace Hoverel
