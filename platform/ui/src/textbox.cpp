/*
 * Extends a line edit with selection access by start and length, and with dragging the selected
 * text through an external drag source. QLineEdit's own drag is turned off. A left press inside
 * the selection arms a drag instead of moving the caret. Moving past the start-drag distance runs
 * dragSelection, and releasing first places the caret.
 */
#include <plat/ui/dragdrop.h>
#include <plat/ui/textbox.h>

#include <QApplication>
#include <QMouseEvent>

namespace plat::ui {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) { setDragEnabled(false); }

// With no selection, the start is the caret position and the length is 0.
int TextBox::selStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
int TextBox::selLength() const { return hasSelectedText() ? int(selectedText().size()) : 0; }

void TextBox::setSelStart(int start) { setCursorPosition(qBound(0, start, int(text().size()))); }

void TextBox::setSelLength(int length) {
    const int start = selStart();
    // The length is clipped to the text after the start. For example, with 10 characters, start 7
    // and length 5 select 3.
    const int len = qBound(0, length, int(text().size()) - start);
    if (len == 0)
        setCursorPosition(start);
    else
        setSelection(start, len);
}

void TextBox::setSelText(const QString& text) { insert(text); }

int TextBox::dragSelection() {
    if (!source_ || !hasSelectedText()) return effect::None;
    const int start = selectionStart();
    const QString dragged = selectedText();
    const int result = source_->drag(this, [&dragged](DragData& data) { data.setText(dragged); });
    // A move deletes the source only if the dragged text still sits at its old place. This keeps a
    // drop that already changed the text from removing the wrong characters.
    if (result == effect::Move && text().mid(start, dragged.size()) == dragged) {
        QString t = text();
        t.remove(start, dragged.size());
        setText(t);
        setCursorPosition(start);
    }
    return result;
}

void TextBox::mousePressEvent(QMouseEvent* e) {
    armed_ = false;
    if (source_ && e->button() == Qt::LeftButton && hasSelectedText()) {
        const int pos = cursorPositionAt(e->position().toPoint());
        // A press exactly at the selection's end counts as outside it.
        if (pos >= selectionStart() && pos < selectionStart() + int(selectedText().size())) {
            armed_ = true;
            pressPos_ = e->position().toPoint();
            return; // keep the selection
        }
    }
    QLineEdit::mousePressEvent(e);
}

void TextBox::mouseMoveEvent(QMouseEvent* e) {
    if (armed_ && (e->position().toPoint() - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
        armed_ = false;
        dragSelection();
        return;
    }
    // While armed, moves below the threshold are swallowed, so QLineEdit does not start extending
    // a selection.
    if (!armed_) QLineEdit::mouseMoveEvent(e);
}

void TextBox::mouseReleaseEvent(QMouseEvent* e) {
    if (armed_) {
        // A click on the selection without a drag puts the caret there.
        armed_ = false;
        setCursorPosition(cursorPositionAt(e->position().toPoint()));
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

} // namespace plat::ui
