#include <plat/ui/command_button.h>

#include <QKeyEvent>

namespace plat::ui {

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Held down, the key presses the button once.
    if (!event->isAutoRepeat()) click();
    event->accept();
}

} // namespace plat::ui
