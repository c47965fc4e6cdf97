/*
 * Waits for a window's first paint, grabs it as a PNG and ends the event loop with the result. A
 * watcher owned by the window filters its events: the first paint schedules a save 100 ms later, a
 * 10-second timer saves regardless, and done_ lets only one of these saves run.
 */
#include "screenshot.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

class PaintWatcher : public QObject {
public:
    PaintWatcher(QWidget* window, const QString& file) : QObject(window), window_(window), file_(file) {
        window->installEventFilter(this);
        if (window->isVisible()) window->update();
        // A window that never paints is pictured as it stands.
        QTimer::singleShot(10000, this, [this] { save(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint && !pending_) {
            pending_ = true;
            // After this paint and whatever it scheduled.
            QTimer::singleShot(100, this, [this] { save(); });
        }
        return false;
    }

private:
    void save() {
        if (done_) return;
        done_ = true;
        // A window destroyed in the meantime leaves window_ null, so ok is false and the exit code
        // is 1.
        const bool ok = window_ && window_->grab().save(file_, "PNG");
        QCoreApplication::exit(ok ? 0 : 1);
    }

    QPointer<QWidget> window_;
    QString file_;
    bool pending_ = false;
    bool done_ = false;
};

} // namespace

void SaveScreenshotWhenPainted(QWidget* window, const QString& file) { new PaintWatcher(window, file); }
