#pragma once
// A toolbar of keyed buttons: plain, check (stays pressed until clicked again), button group
// (pressing one releases the others of its run of group buttons), separator, placeholder (a slot
// of a given width that can hold a control) and drop-down (a button with an arrow that opens a
// menu of keyed items). A button's value is 1 while it is pressed, 0 otherwise; setting the value
// changes the state without running any command. Captions show under the images. Buttons
// without captions share one size; with captions each is as wide as its caption needs and all
// are as tall as the tallest. The buttons wrap onto more rows when the toolbar is narrower than
// one row, as a wrappable toolbar does; a placeholder stays on the row of the item after it.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <plat/ui/export.h>
#include <vector>

class QMenu;
class QToolButton;

namespace plat::ui {

class ImageList;
class Toolbar;

enum class ButtonStyle { Default = 0, Check = 1, ButtonGroup = 2, Separator = 3, Placeholder = 4, DropDown = 5 };
enum class ToolbarStyle { Standard = 0, Flat = 1 };

class PLAT_UI_EXPORT ToolButton : public QObject {
    Q_OBJECT
public:
    Toolbar* toolbar() const { return toolbar_; }
    QString key() const { return key_; }
    ButtonStyle style() const { return style_; }
    // Position on the toolbar, from 1.
    int index() const;

    int value() const { return value_; }
    // 1 presses, 0 releases; no command runs. Pressing a group button releases the others of
    // its group. Plain buttons, separators and placeholders keep 0.
    void setValue(int value);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isVisible() const { return visible_; }
    void setVisible(bool on);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QString toolTip() const { return toolTip_; }
    void setToolTip(const QString& tip);
    // The key of its image in the toolbar's image list; empty for none.
    QString image() const { return image_; }
    void setImage(const QString& imageKey);

    // Placeholders: the slot's width in twips, and the controls that lie on it. They become
    // children of the toolbar and their owner places them; the rows are made tall enough for
    // the height the tallest of them asks for.
    void setPlaceholderWidth(double twips);
    void addControl(QWidget* control);

    // Drop-down buttons: the items of the menu.
    void addMenuItem(const QString& key, const QString& text);
    QStringList menuKeys() const;
    QMenu* menu() const { return menu_; }

    // Place and size on the toolbar, in twips.
    double left() const;
    double top() const;
    double width() const;
    double height() const;

    // What a user's click does: the state changes as the style says, then the toolbar raises
    // buttonClick and click. A disabled or hidden button does nothing.
    void click();
    // What choosing an item of the drop-down menu does: buttonMenuClick.
    void chooseMenuItem(const QString& key);
    // The widget that shows the button.
    QWidget* widget() const { return widget_; }

private:
    friend class Toolbar;
    ToolButton(Toolbar* toolbar, const QString& key, ButtonStyle style);
    void showValue();

    Toolbar* toolbar_;
    QString key_;
    ButtonStyle style_;
    int value_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    QString caption_;
    QString toolTip_;
    QString image_;
    QWidget* widget_ = nullptr;
    QToolButton* tool_ = nullptr;
    QMenu* menu_ = nullptr;
    int span_ = 0; // width on the toolbar, in pixels
    std::vector<QPointer<QWidget>> controls_;
};

class PLAT_UI_EXPORT Toolbar : public QWidget {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);
    ~Toolbar() override;

    ToolButton* addButton(const QString& key, ButtonStyle style = ButtonStyle::Default,
                          const QString& toolTip = QString());
    // nullptr for a key or an index that is not there.
    ToolButton* button(const QString& key) const;
    ToolButton* button(int index) const;
    int buttonCount() const { return int(buttons_.size()); }

    // The images of the buttons; the list stays the caller's.
    void setImageList(const ImageList* list);
    const ImageList* imageList() const { return images_; }

    ToolbarStyle toolbarStyle() const { return style_; }
    void setToolbarStyle(ToolbarStyle style);

    // One row wide; at least as wide as the widest item (a placeholder with the item after
    // it); as tall as its rows at a given width.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void buttonClick(plat::ui::ToolButton* button);
    // Any click on the toolbar, on a button (after buttonClick) or beside the buttons.
    void click();
    // button: the buttons held (1 left, 2 right, 4 middle); shift: 1 Shift, 2 Ctrl, 4 Alt;
    // x, y in twips from the toolbar's top-left corner.
    void mouseMove(int button, int shift, double x, double y);
    // The arrow of a drop-down button was pressed; its menu opens next.
    void buttonDropDown(plat::ui::ToolButton* button);
    void buttonMenuClick(plat::ui::ToolButton* button, const QString& menuKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ToolButton;
    void clicked(ToolButton* button);
    void pressInGroup(ToolButton* button);
    // Sizes the buttons for their images and captions, then arranges them.
    void relayout();
    // Places the items in rows for `width` (pixels) when `place`; returns the height they take.
    int arrange(int width, bool place) const;
    int rowHeight() const;
    void track(QWidget* widget);

    std::vector<ToolButton*> buttons_;
    const ImageList* images_ = nullptr;
    ToolbarStyle style_ = ToolbarStyle::Standard;
    int buttonHeight_ = 0;
};

} // namespace plat::ui
