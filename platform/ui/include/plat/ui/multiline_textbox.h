#pragma once
// A multi-line text box that shows a text for reading: read-only (a form that lets the user write
// in it turns that off), lines never wrapped, both scroll bars always there. CR LF, LF and a lone
// CR each end a line. Tab and Shift+Tab move the focus on to the form's next or previous control,
// never into the text.
#include <QPlainTextEdit>
#include <plat/ui/export.h>

namespace plat::ui {

class PLAT_UI_EXPORT MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    // The text, with every line end as LF.
    QString text() const { return toPlainText(); }
    void setText(const QString& text);
};

} // namespace plat::ui
