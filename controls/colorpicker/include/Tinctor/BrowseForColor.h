#pragma once
// The colour picker control for hosts that link it (target tinctor_control):
//
//   auto picker = std::make_shared<Tinctor::BrowseForColor>();
//   picker->surface()->setParent(form);      // placed; hide() it to keep it invisible
//   picker->initNew();                       // a new control (or load(bag) with saved properties)
//   picker->setFullOpen(plat::kTrue);
//   int32_t hwnd = plat::ui::windowHandle(form), init = rgb;
//   plat::VBool full = plat::kTrue;
//   int32_t chosen = picker->SelectColor(hwnd, init, full);   // -1: cancelled
//
// Members as in Tinctor.h; events through plat::com::connectEvents (or EventSink).
#include <Tinctor/Tinctor.h>

#include <plat/com/com.h>
#include <plat/ui/font_object.h>
#include <plat/ui/user_control.h>

#include <memory>

class QPushButton;

namespace Tinctor {

class BrowseForColor final : public plat::com::Dispatch<BrowseForColor, _BrowseForColor>,
                             public plat::com::EventSource,
                             public plat::ui::UserControl {
public:
    BrowseForColor();
    ~BrowseForColor() override;

    int32_t SelectColor(int32_t& hWndParent, int32_t& InitColor, plat::VBool& ShowFullOpen) override;
    int32_t PickColor() override;
    void setPickColor(int32_t value) override;
    plat::VBool FullOpen() override { return fullOpen_; }
    void setFullOpen(plat::VBool value) override { fullOpen_ = value; }
    plat::VBool Enabled() override;
    void setEnabled(plat::VBool value) override;
    plat::ObjectRef Font() override { return font_; }
    void setFont(plat::ObjectRef& value) override;
    QString Caption() override;
    void setCaption(const QString& value) override;
    QString ToolTipText() override;
    void setToolTipText(const QString& value) override;
    int32_t WhatsThisHelpID() override { return whatsThisHelpId_; }
    void setWhatsThisHelpID(int32_t value) override;
    void ResetDesignColor() override;

    // The design colour ResetDesignColor returns to.
    int32_t designColor() const { return designColor_; }
    // The child button that fills the control; null once the surface is gone.
    QPushButton* button() const;

    static const plat::com::DispatchTable<BrowseForColor>& dispatchTable();

protected:
    void initProperties() override;
    void readProperties(const plat::ui::PropertyBag& bag) override;
    void writeProperties(plat::ui::PropertyBag& bag) override;
    void resized() override;

private:
    class Button;

    QPushButton& buttonOrRaise() const;
    void applyEnabled(bool enabled);
    void wearFont(std::shared_ptr<plat::ui::FontObject> font);
    void applyFont();
    void applyBackColor(int32_t color);
    void buttonClicked();
    void raiseMouse(const char* event, int button, int shift, QPointF pos);

    Button* button_ = nullptr;
    std::shared_ptr<plat::ui::FontObject> font_;
    int fontWatch_ = 0;
    int32_t designColor_ = 0;
    plat::VBool fullOpen_ = plat::kTrue;
    int32_t whatsThisHelpId_ = 0;
};

} // namespace Tinctor
