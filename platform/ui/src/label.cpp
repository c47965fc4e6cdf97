#include <plat/ui/label.h>

#include <QEvent>

namespace plat::ui {

Label::Label(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void Label::setCaption(const QString& caption) {
    setText(caption);
    if (autoSize_) adjustSize();
    emit changed();
}

void Label::setAutoSize(bool on) {
    autoSize_ = on;
    if (on) adjustSize();
}

void Label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (autoSize_ && event->type() == QEvent::FontChange) adjustSize();
}

} // namespace plat::ui
