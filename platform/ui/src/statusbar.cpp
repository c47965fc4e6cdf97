/*
 * StatusPanel is a sunken frame with an optional 16-pixel icon and a plain-text label. apply
 * recomputes its width from one of three auto-size modes after every setter. StatusBar lays its
 * panels out in a single horizontal row and returns them by 1-based index. It also reports mouse
 * moves in twips, together with button and shift codes.
 */
#include <plat/ui/input.h>
#include <plat/ui/statusbar.h>
#include <plat/ui/units.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <cmath>

namespace plat::ui {
namespace {
// Converts twips to whole pixels, rounding to nearest and clamping negative results to zero.
int px(double twips) { return qMax(0, int(std::lround(twipsToPixels(twips)))); }
} // namespace

StatusPanel::StatusPanel(QWidget* parent) : QFrame(parent), icon_(new QLabel(this)), label_(new QLabel(this)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    icon_->setFixedSize(16, 16);
    icon_->hide();
    label_->setTextFormat(Qt::PlainText);
    label_->setMinimumWidth(0);
    // An ignored horizontal policy lets the label shrink below its text, so long text is clipped
    // instead of widening the panel.
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(icon_);
    layout->addWidget(label_, 1);
    // Moves over a panel pass on to the bar.
    setMouseTracking(true);
    icon_->setMouseTracking(true);
    label_->setMouseTracking(true);
    apply();
}

void StatusPanel::setText(const QString& text) {
    text_ = text;
    label_->setText(text);
    apply();
}

void StatusPanel::setPicture(const QPixmap& picture) {
    picture_ = picture;
    icon_->setPixmap(picture);
    icon_->setVisible(!picture.isNull());
    apply();
}

double StatusPanel::panelWidth() const { return pixelsToTwips(width()); }

void StatusPanel::setPanelWidth(double twips) {
    width_ = px(twips);
    apply();
}

void StatusPanel::setMinWidth(double twips) {
    minWidth_ = px(twips);
    apply();
}

void StatusPanel::setAutoSize(PanelAutoSize mode) {
    autoSize_ = mode;
    apply();
}

void StatusPanel::apply() {
    // The limits left by the previous mode are cleared first. setFixedWidth sets both the minimum
    // and the maximum, so a panel switched to Spring would otherwise stay fixed.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    switch (autoSize_) {
    case PanelAutoSize::None: setFixedWidth(qMax(width_, minWidth_)); break;
    case PanelAutoSize::Spring:
        setMinimumWidth(minWidth_);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        break;
    case PanelAutoSize::Contents: {
        // The 18 covers the 16-pixel icon plus the layout's 2-pixel spacing. For example, a
        // 100-pixel text with a picture gives 126, or minWidth_ if that is larger.
        const int content = label_->fontMetrics().horizontalAdvance(text_) + (picture_.isNull() ? 0 : 18) + 8;
        setFixedWidth(qMax(content, minWidth_));
        break;
    }
    }
}

StatusBar::StatusBar(QWidget* parent) : QWidget(parent), layout_(new QHBoxLayout(this)) {
    layout_->setContentsMargins(0, 2, 0, 0);
    layout_->setSpacing(2);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMouseTracking(true);
}

StatusPanel* StatusBar::addPanel(double widthTwips, PanelAutoSize autoSize) {
    auto* p = new StatusPanel(this);
    // The fields are written directly and apply runs once, instead of once per setter.
    p->width_ = px(widthTwips);
    p->autoSize_ = autoSize;
    p->apply();
    panels_.push_back(p);
    // Spring panels get stretch 1, so they share the bar's leftover width. Other panels get none.
    layout_->addWidget(p, autoSize == PanelAutoSize::Spring ? 1 : 0);
    return p;
}

StatusPanel* StatusBar::panel(int index) const {
    // Indices are 1-based, and any index outside 1 to the panel count gives nullptr.
    return index >= 1 && index <= int(panels_.size()) ? panels_[size_t(index - 1)] : nullptr;
}

void StatusBar::mouseMoveEvent(QMouseEvent* e) {
    emit mouseMove(buttonsCode(e->buttons()), shiftCode(e->modifiers()), pixelsToTwips(e->position().x()),
                   pixelsToTwips(e->position().y()));
}

} // namespace plat::ui
