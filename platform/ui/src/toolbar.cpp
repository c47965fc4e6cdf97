#include <plat/ui/imagelist.h>
#include <plat/ui/input.h>
#include <plat/ui/toolbar.h>
#include <plat/ui/units.h>

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <cmath>

namespace plat::ui {

// ---- ToolButton ----

ToolButton::ToolButton(Toolbar* toolbar, const QString& key, ButtonStyle style)
    : QObject(toolbar), toolbar_(toolbar), key_(key), style_(style) {
    switch (style) {
    case ButtonStyle::Separator: {
        auto* line = new QFrame(toolbar);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setFixedWidth(8);
        widget_ = line;
        break;
    }
    case ButtonStyle::Placeholder:
        widget_ = new QWidget(toolbar);
        widget_->setFixedWidth(0);
        break;
    default: {
        tool_ = new QToolButton(toolbar);
        tool_->setFocusPolicy(Qt::NoFocus);
        tool_->setCheckable(style == ButtonStyle::Check || style == ButtonStyle::ButtonGroup);
        QObject::connect(tool_, &QToolButton::clicked, this, [this] { toolbar_->clicked(this); });
        if (style == ButtonStyle::DropDown) {
            menu_ = new QMenu(tool_);
            tool_->setMenu(menu_);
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
    widget_->setFixedWidth(qMax(0, int(std::lround(twipsToPixels(twips)))));
    toolbar_->placeControls();
}

void ToolButton::setControl(QWidget* control) {
    if (style_ != ButtonStyle::Placeholder) return;
    if (control_) control_->removeEventFilter(toolbar_);
    control_ = control;
    if (control) {
        control->setParent(toolbar_);
        control->installEventFilter(toolbar_);
        control->show();
    }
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
    if (!enabled_ || !visible_ || !tool_) return;
    tool_->click();
}

void ToolButton::chooseMenuItem(const QString& key) {
    if (!menu_ || !enabled_ || !visible_) return;
    for (QAction* a : menu_->actions())
        if (a->data().toString() == key) {
            a->trigger();
            return;
        }
}

// ---- Toolbar ----

Toolbar::Toolbar(QWidget* parent) : QWidget(parent), layout_(new QHBoxLayout(this)) {
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(0);
    layout_->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMouseTracking(true);
}

Toolbar::~Toolbar() = default;

ToolButton* Toolbar::addButton(const QString& key, ButtonStyle style, const QString& toolTip) {
    auto* b = new ToolButton(this, key, style);
    buttons_.push_back(b);
    layout_->insertWidget(layout_->count() - 1, b->widget_);
    track(b->widget_);
    if (!toolTip.isEmpty()) b->setToolTip(toolTip);
    relayout();
    return b;
}

ToolButton* Toolbar::button(const QString& key) const {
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
void Toolbar::track(QWidget* widget) {
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

void Toolbar::clicked(ToolButton* b) {
    if (b->style_ == ButtonStyle::Check) {
        b->value_ = b->value_ ? 0 : 1;
        b->showValue();
    } else if (b->style_ == ButtonStyle::ButtonGroup) {
        pressInGroup(b);
    }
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
    const QSize iconSize = images_ ? images_->imageSize() : QSize(16, 16);
    QSize uniform(0, 0);
    for (ToolButton* b : buttons_) {
        if (!b->tool_) continue;
        QToolButton* t = b->tool_;
        t->setIconSize(iconSize);
        t->setIcon(images_ && !b->image_.isEmpty() ? images_->icon(b->image_) : QIcon());
        t->setText(b->caption_);
        t->setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        t->setAutoRaise(style_ == ToolbarStyle::Flat);
        t->setMinimumSize(0, 0);
        t->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // A button without an image is as large as one with an image.
        QSize hint = t->sizeHint();
        if (t->icon().isNull()) hint = hint.expandedTo(iconSize + QSize(6, 6));
        if (b->visible_ && b->style_ != ButtonStyle::DropDown) uniform = uniform.expandedTo(hint);
    }
    for (ToolButton* b : buttons_) {
        if (b->tool_) {
            QSize size = uniform;
            if (b->style_ == ButtonStyle::DropDown)
                size.setWidth(qMax(b->tool_->sizeHint().width(), uniform.width() + 12));
            b->tool_->setFixedSize(size);
        } else {
            b->widget_->setFixedHeight(uniform.height());
            if (b->style_ == ButtonStyle::Placeholder && b->control_)
                b->widget_->setFixedHeight(qMax(uniform.height(), b->control_->height()));
        }
    }
    layout_->activate();
    placeControls();
}

void Toolbar::placeControls() {
    for (ToolButton* b : buttons_) {
        if (b->style_ != ButtonStyle::Placeholder || !b->control_) continue;
        const QRect slot = b->widget_->geometry();
        QWidget* c = b->control_;
        c->move(slot.x() + slot.width() - c->width(), slot.y() + (slot.height() - c->height()) / 2);
        c->raise();
    }
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize: placeControls(); break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void Toolbar::mouseMoveEvent(QMouseEvent* e) {
    emit mouseMove(buttonsCode(e->buttons()), shiftCode(e->modifiers()), pixelsToTwips(e->position().x()),
                   pixelsToTwips(e->position().y()));
}

void Toolbar::mouseReleaseEvent(QMouseEvent*) { emit click(); }

} // namespace plat::ui
