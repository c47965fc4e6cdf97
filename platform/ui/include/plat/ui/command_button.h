#pragma once
// A command button: a click, Space, or Enter while it has the focus presses it, in any window.
// A plain Qt button takes Enter only inside a dialog, and only as its (auto-)default button; the
// desktop presses the focused command button on Enter wherever it sits.
#include <QPushButton>
#include <plat/ui/export.h>

namespace plat::ui {

class PLAT_UI_EXPORT CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace plat::ui
