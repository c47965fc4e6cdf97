/*
 * Label is a plain-text QLabel that can size itself to its caption and can draw '&' marks as
 * access-key underlines. While autoSize_ is on, each change that affects the text size (caption,
 * word wrap, access keys, font) calls fitToCaption. With access keys on, sizeHint measures the
 * text with the marks removed, and paintEvent draws it itself with mnemonics shown.
 */
#include <plat/ui/label.h>

#include <QEvent>
#include <QPainter>

namespace plat::ui {

// Drops each single '&' and turns '&&' into one '&': "&File && Edit" becomes "File & Edit", and a
// trailing lone '&' is dropped.
QString withoutAccessKeys(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) {
            shown += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
            shown += QLatin1Char('&');
            ++i;
        }
    }
    return shown;
}

Label::Label(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void Label::setCaption(const QString& caption) {
    setText(caption);
    if (autoSize_) fitToCaption();
    emit changed();
}

void Label::setAutoSize(bool on) {
    autoSize_ = on;
    if (on) fitToCaption();
}

void Label::setWordWrap(bool on) {
    QLabel::setWordWrap(on);
    if (autoSize_) fitToCaption();
}

void Label::setAccessKeys(bool on) {
    accessKeys_ = on;
    updateGeometry();
    if (autoSize_) fitToCaption();
    update();
}

void Label::fitToCaption() {
    const QRect before = geometry();
    if (wordWrap()) {
        // Wrapped, the width is the designer's: only the height follows the text.
        resize(width(), heightForWidth(width()));
        return;
    }
    resize(sizeHint());
    // A right-aligned label grows or shrinks to the left, keeping its right edge where it was.
    if (alignment() & Qt::AlignRight) move(before.x() + before.width() - width(), before.y());
}

QSize Label::sizeHint() const {
    if (!accessKeys_) return QLabel::sizeHint();
    // Measured without the marks: "&" takes no room of its own when it marks an access key.
    const QSize text = fontMetrics().size(Qt::TextSingleLine, withoutAccessKeys(this->text()));
    const QMargins m = contentsMargins();
    return QSize(text.width() + m.left() + m.right() + 2 * margin(),
                 text.height() + m.top() + m.bottom() + 2 * margin());
}

// With marks, the minimum is the full measured text, so layouts never shrink the label below it.
QSize Label::minimumSizeHint() const { return accessKeys_ ? sizeHint() : QLabel::minimumSizeHint(); }

void Label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (autoSize_ && event->type() == QEvent::FontChange) fitToCaption();
}

void Label::paintEvent(QPaintEvent* event) {
    if (!accessKeys_) {
        QLabel::paintEvent(event);
        return;
    }
    // Drawn here rather than by the style, which may hide access-key underlines until Alt is held.
    QPainter p(this);
    p.setFont(font());
    // The colour is picked here because the style is bypassed; a disabled label takes the disabled
    // group's colour.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.drawText(contentsRect().adjusted(margin(), margin(), -margin(), -margin()),
               int(alignment()) | Qt::TextShowMnemonic | Qt::TextSingleLine, text());
}

} // namespace plat::ui
