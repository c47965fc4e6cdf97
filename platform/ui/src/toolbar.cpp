/*
 * Toolbar owns ToolButton items in a vector with 1-based indices. Each item wraps a widget: a
 * QToolButton, a sunken separator line, or a blank placeholder that hosts other controls. relayout
 * derives one common button size from the image list and captions and stores each item's span.
 * arrange then flows the visible items into wrapping rows, both to place them and to answer size
 * queries. Clicks go through Toolbar::clicked, which updates Check and ButtonGroup values before
 * emitting signals.
 */
#include <plat/ui/imagelist.h>
#include <plat/ui/input.h>
#include <plat/ui/toolbar.h>
#include <plat/ui/units.h>

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolButton>
#include <cmath>

namespace plat::ui {

namespace {
// In pixels: the room around the items, between neighbours and between rows.
constexpr int kMargin = 2;
constexpr int kSpacing = 2;
constexpr int kSeparatorWidth = 8;
// A button's frame around its image.
constexpr QSize kImageFrame(6, 6);
// A drop-down button is wider than the others by its arrow.
constexpr int kArrowWidth = 12;
} // namespace

// ---- ToolButton ----

ToolButton::ToolButton(Toolbar* toolbar, const QString& key, ButtonStyle style)
    : QObject(toolbar), toolbar_(toolbar), key_(key), style_(style) {
    switch (style) {
    case ButtonStyle::Separator: {
        auto* line = new QFrame(toolbar);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        // A separator's span is fixed. Button spans come from relayout, and placeholder spans come
        // from setPlaceholderWidth.
        span_ = kSeparatorWidth;
        widget_ = line;
        break;
    }
    case ButtonStyle::Placeholder: widget_ = new QWidget(toolbar); break;
    default: {
        tool_ = new QToolButton(toolbar);
        // With NoFocus, clicking a button leaves keyboard focus where it was.
        tool_->setFocusPolicy(Qt::NoFocus);
        // The checked state of these buttons is set from value_ through showValue.
        tool_->setCheckable(style == ButtonStyle::Check || style == ButtonStyle::ButtonGroup);
        QObject::connect(tool_, &QToolButton::clicked, this, [this] { toolbar_->clicked(this); });
        if (style == ButtonStyle::DropDown) {
            menu_ = new QMenu(tool_);
            tool_->setMenu(menu_);
            // The main part of the button clicks, and only the arrow part opens the menu.
            tool_->setPopupMode(QToolButton::MenuButtonPopup);
            QObject::connect(menu_, &QMenu::aboutToShow, this, [this] { emit toolbar_->buttonDropDown(this); });
            QObject::connect(menu_, &QMenu::triggered, this,
                             [this](QAction* a) { emit toolbar_->buttonMenuClick(this, a->data().toString()); });
        }
        widget_ = tool_;
        break;
    }
    }
}

int ToolButton::index() const {
    const auto& all = toolbar_->buttons_;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == this) return int(i) + 1;
    return 0;
}

void ToolButton::setValue(int value) {
    if (style_ != ButtonStyle::Check && style_ != ButtonStyle::ButtonGroup) return;
    // Turning a group button on goes through pressInGroup so its neighbours release. A 0 just
    // releases it. Any nonzero value is stored as 1.
    if (value != 0 && style_ == ButtonStyle::ButtonGroup) {
        toolbar_->pressInGroup(this);
        return;
    }
    value_ = value != 0 ? 1 : 0;
    showValue();
}

void ToolButton::showValue() {
    if (tool_ && tool_->isCheckable()) tool_->setChecked(value_ == 1);
}

void ToolButton::setEnabled(bool on) {
    enabled_ = on;
    widget_->setEnabled(on);
}

void ToolButton::setVisible(bool on) {
    visible_ = on;
    widget_->setVisible(on);
    toolbar_->relayout();
}

void ToolButton::setCaption(const QString& caption) {
    caption_ = caption;
    toolbar_->relayout();
}

void ToolButton::setToolTip(const QString& tip) {
    toolTip_ = tip;
    widget_->setToolTip(tip);
}

void ToolButton::setImage(const QString& imageKey) {
    image_ = imageKey;
    toolbar_->relayout();
}

void ToolButton::setPlaceholderWidth(double twips) {
    if (style_ != ButtonStyle::Placeholder) return;
    // Rounded to whole pixels, with negative widths clamped to 0.
    span_ = qMax(0, int(std::lround(twipsToPixels(twips))));
    toolbar_->relayout();
}

void ToolButton::addControl(QWidget* control) {
    if (style_ != ButtonStyle::Placeholder || !control) return;
    controls_.emplace_back(control);
    control->setParent(toolbar_);
    // The filter lets the toolbar re-arrange when the control resizes.
    control->installEventFilter(toolbar_);
    control->raise();
    control->show();
    toolbar_->relayout();
}

void ToolButton::addMenuItem(const QString& key, const QString& text) {
    if (!menu_) return;
    QAction* a = menu_->addAction(text);
    a->setData(key);
}

QStringList ToolButton::menuKeys() const {
    QStringList keys;
    if (menu_)
        for (const QAction* a : menu_->actions()) keys << a->data().toString();
    return keys;
}

double ToolButton::left() const { return pixelsToTwips(widget_->x()); }
double ToolButton::top() const { return pixelsToTwips(widget_->y()); }
double ToolButton::width() const { return pixelsToTwips(widget_->width()); }
double ToolButton::height() const { return pixelsToTwips(widget_->height()); }

void ToolButton::click() {
    // A programmatic click does nothing for disabled, hidden, separator or placeholder items.
    // Otherwise it goes through the same clicked path as a user click.
    if (!enabled_ || !visible_ || !tool_) return;
    tool_->click();
}

void ToolButton::chooseMenuItem(const QString& key) {
    if (!menu_ || !enabled_ || !visible_) return;
    // Triggers the first action with a matching key. An unknown key does nothing.
    for (QAction* a : menu_->actions())
        if (a->data().toString() == key) {
            a->trigger();
            return;
        }
}

// ---- Toolbar ----

Toolbar::Toolbar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMouseTracking(true);
}

Toolbar::~Toolbar() = default;

ToolButton* Toolbar::addButton(const QString& key, ButtonStyle style, const QString& toolTip) {
    auto* b = new ToolButton(this, key, style);
    buttons_.push_back(b);
    b->widget_->show();
    track(b->widget_);
    if (!toolTip.isEmpty()) b->setToolTip(toolTip);
    relayout();
    return b;
}

ToolButton* Toolbar::button(const QString& key) const {
    // An empty key never matches, even for buttons added with an empty key.
    if (key.isEmpty()) return nullptr;
    for (ToolButton* b : buttons_)
        if (b->key_ == key) return b;
    return nullptr;
}

ToolButton* Toolbar::button(int index) const {
    return index >= 1 && index <= int(buttons_.size()) ? buttons_[size_t(index - 1)] : nullptr;
}

void Toolbar::setImageList(const ImageList* list) {
    images_ = list;
    relayout();
}

void Toolbar::setToolbarStyle(ToolbarStyle style) {
    style_ = style;
    for (ToolButton* b : buttons_)
        if (b->tool_) b->tool_->setAutoRaise(style == ToolbarStyle::Flat);
}

// Moves over a button reach the toolbar: the buttons track the mouse and pass moves on.
void Toolbar::track(QWidget* widget) { widget->setMouseTracking(true); }

void Toolbar::clicked(ToolButton* b) {
    if (b->style_ == ButtonStyle::Check) {
        // Check buttons toggle between 0 and 1 on each click.
        b->value_ = b->value_ ? 0 : 1;
        b->showValue();
    } else if (b->style_ == ButtonStyle::ButtonGroup) {
        pressInGroup(b);
    }
    // buttonClick comes first, then the general click.
    emit buttonClick(b);
    emit click();
}

void Toolbar::pressInGroup(ToolButton* b) {
    const int i = b->index() - 1;
    auto release = [&](int j) {
        ToolButton* other = buttons_[size_t(j)];
        other->value_ = 0;
        other->showValue();
    };
    // The group is the unbroken run of ButtonGroup items on each side of b, whether shown or
    // hidden. Any other style ends it. For example, with Group, Group, Separator, Group, pressing
    // the first item releases only the second.
    for (int j = i - 1; j >= 0 && buttons_[size_t(j)]->style_ == ButtonStyle::ButtonGroup; --j) release(j);
    for (int j = i + 1; j < int(buttons_.size()) && buttons_[size_t(j)]->style_ == ButtonStyle::ButtonGroup; ++j)
        release(j);
    b->value_ = 1;
    b->showValue();
}

void Toolbar::relayout() {
    bool captions = false;
    for (const ToolButton* b : buttons_)
        if (b->tool_ && b->visible_ && !b->caption_.isEmpty()) captions = true;
    // Without an image list, images are sized 16 by 16.
    const QSize iconSize = images_ ? images_->imageSize() : QSize(16, 16);
    // The size of a button without a caption; a button without an image is as large as one with.
    QSize plain = iconSize + kImageFrame;
    for (ToolButton* b : buttons_) {
        if (!b->tool_) continue;
        QToolButton* t = b->tool_;
        t->setIconSize(iconSize);
        t->setIcon(images_ && !b->image_.isEmpty() ? images_->icon(b->image_) : QIcon());
        t->setText(QString());
        t->setAutoRaise(style_ == ToolbarStyle::Flat);
        t->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // The first pass sizes buttons icon-only. plain grows to the largest hint among visible
        // buttons other than drop-downs, whose hint includes the arrow.
        if (b->visible_ && b->style_ != ButtonStyle::DropDown) plain = plain.expandedTo(t->sizeHint());
    }
    int height = plain.height();
    for (ToolButton* b : buttons_) {
        if (!b->tool_) continue;
        QToolButton* t = b->tool_;
        t->setText(b->caption_);
        int width = plain.width();
        // If any visible button has a caption, every button shows text under its icon and may
        // widen. Only visible buttons raise the height.
        if (captions) {
            t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            const QSize hint = t->sizeHint();
            width = qMax(width, hint.width());
            if (b->visible_) height = qMax(height, hint.height());
        }
        // A drop-down button is the common width plus the arrow, or its own hint if that is
        // larger.
        if (b->style_ == ButtonStyle::DropDown) width = qMax(t->sizeHint().width(), width + kArrowWidth);
        b->span_ = width;
    }
    buttonHeight_ = height;
    updateGeometry();
    // Items are placed at once at the current width.
    arrange(width(), true);
}

// The height a control asks for, not the one its owner gave it: an owner may size a control
// after the row it lies on.
int Toolbar::rowHeight() const {
    int height = buttonHeight_;
    for (const ToolButton* b : buttons_)
        if (b->visible_)
            for (const QPointer<QWidget>& c : b->controls_)
                if (c) height = qMax(height, c->sizeHint().height());
    return height;
}

int Toolbar::arrange(int width, bool place) const {
    const int row = rowHeight();
    std::vector<ToolButton*> shown;
    for (ToolButton* b : buttons_)
        if (b->visible_) shown.push_back(b);
    int x = kMargin, y = kMargin;
    for (size_t i = 0; i < shown.size();) {
        // A placeholder wraps together with the item after it, which its controls touch.
        size_t end = i + 1;
        while (end < shown.size() && shown[end - 1]->style_ == ButtonStyle::Placeholder) ++end;
        int unit = 0;
        for (size_t k = i; k < end; ++k) unit += shown[k]->span_ + (k > i ? kSpacing : 0);
        // An item wraps only when the row already holds something. An oversized unit therefore
        // stays alone on its own row and overflows.
        if (x > kMargin && x + unit > width - kMargin) {
            x = kMargin;
            y += row + kSpacing;
        }
        for (size_t k = i; k < end; ++k) {
            ToolButton* b = shown[k];
            // A row does not start with a separator.
            const bool collapsed = b->style_ == ButtonStyle::Separator && x == kMargin;
            // Every item gets the full row height. A collapsed separator gets zero width and takes
            // no spacing.
            if (place) b->widget_->setGeometry(x, y, collapsed ? 0 : b->span_, row);
            if (!collapsed) x += b->span_ + kSpacing;
        }
        i = end;
    }
    // Two rows of height 22 give 2 + 22 + 2 + 22 + 2 = 50. Even an empty toolbar is one row tall.
    return y + row + kMargin;
}

QSize Toolbar::sizeHint() const {
    // This is the width of one row holding every visible item, with one spacing per item minus
    // one. For example, spans of 24 and 24 give 4 - 2 + 26 + 26 = 54.
    int width = 2 * kMargin - kSpacing;
    for (const ToolButton* b : buttons_)
        if (b->visible_) width += b->span_ + kSpacing;
    width = qMax(width, 2 * kMargin);
    // Laid out at that width, arrange needs one row, so the hint is one row tall.
    return {width, arrange(width, false)};
}

QSize Toolbar::minimumSizeHint() const {
    // The widest run that cannot wrap: placeholders with the item after each.
    int widest = 0, unit = 0;
    for (const ToolButton* b : buttons_) {
        if (!b->visible_) continue;
        // A placeholder's span joins the next item's. The run ends at the first item that is not a
        // placeholder.
        unit += b->span_;
        if (b->style_ == ButtonStyle::Placeholder) {
            unit += kSpacing;
            continue;
        }
        widest = qMax(widest, unit);
        unit = 0;
    }
    widest = qMax(widest, unit);
    return {widest + 2 * kMargin, rowHeight() + 2 * kMargin};
}

int Toolbar::heightForWidth(int width) const { return arrange(width, false); }

// A control on a slot that changes its size (its font changed) can change the rows' height.
bool Toolbar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        // rowHeight depends on the controls' size hints, so the toolbar's own hint may change.
        updateGeometry();
        arrange(width(), true);
    }
    return QWidget::eventFilter(watched, event);
}

void Toolbar::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    arrange(width(), true);
}

void Toolbar::mouseMoveEvent(QMouseEvent* e) {
    emit mouseMove(buttonsCode(e->buttons()), shiftCode(e->modifiers()), pixelsToTwips(e->position().x()),
                   pixelsToTwips(e->position().y()));
}

// Any mouse release delivered to the toolbar itself emits click.
void Toolbar::mouseReleaseEvent(QMouseEvent*) { emit click(); }

} // namespace plat::ui
