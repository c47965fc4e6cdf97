#pragma once
// A single-line text box with the selection as start and length, and the selected text that
// can be replaced. It can be a drag source of its selected text (the user presses the mouse on
// the selection and moves it): the drag source fills the plain text, and a move that is carried
// out takes the dragged text away.
#include <QLineEdit>
#include <plat/ui/export.h>

namespace plat::ui {

class DragSource;

class PLAT_UI_EXPORT TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    int selStart() const;
    int selLength() const;
    // Moves the caret to `start` (held to the text), selecting nothing.
    void setSelStart(int start);
    // Selects `length` characters from the selection's start (held to the text).
    void setSelLength(int length);
    QString selText() const { return selectedText(); }
    // Replaces the selection, or inserts at the caret when nothing is selected; the caret goes
    // after the new text.
    void setSelText(const QString& text);

    // Starts drags of the selected text through this source (none: no drags).
    void setDragSource(DragSource* source) { source_ = source; }
    DragSource* dragSource() const { return source_; }
    // Runs a drag of the selection as the mouse does; returns the effect carried out.
    int dragSelection();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    DragSource* source_ = nullptr;
    bool armed_ = false;
    QPoint pressPos_;
};

} // namespace plat::ui
