#pragma once
// A multi-line text box that shows a text for reading: read-only, lines never wrapped, both scroll
// bars always there. CR LF, LF and a lone CR each end a line.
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
