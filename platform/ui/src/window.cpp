/*
 * Reads and sets widget geometry and window state in twips, converting each value through the
 * shared pixels-per-inch ratio. Top-level windows are measured by their frame, decorations
 * included, and child widgets by their geometry, so twipsRect and setTwipsRect agree. The
 * window-state helpers fold Qt's state bits into three states: minimized, maximized and normal.
 */
#include <plat/ui/units.h>
#include <plat/ui/window.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace plat::ui {
namespace {

QSize screenPixels() {
    // Gives an empty size, and so 0 twips, when there is no primary screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->geometry().size();
    return {};
}

// Rounds to the nearest whole pixel.
int px(double twips) { return int(std::lround(twipsToPixels(twips))); }

} // namespace

double minimumWindowWidth() { return 2040; }
double minimumWindowHeight() { return 585; }

double screenWidth() { return pixelsToTwips(screenPixels().width()); }
double screenHeight() { return pixelsToTwips(screenPixels().height()); }

TwipsRect twipsRect(const QWidget* widget) {
    // Windows report their outer frame, so a rect read here can be passed back to setTwipsRect
    // unchanged.
    const QRect r = widget->isWindow() ? widget->frameGeometry() : widget->geometry();
    return {pixelsToTwips(r.x()), pixelsToTwips(r.y()), pixelsToTwips(r.width()), pixelsToTwips(r.height())};
}

bool setTwipsRect(QWidget* widget, const TwipsRect& rect) {
    // A negative size is refused and the widget is left as it was.
    if (rect.width < 0 || rect.height < 0) return false;
    int w = px(rect.width), h = px(rect.height);
    if (widget->isWindow()) {
        // The frame is the window's; Qt sizes the client area.
        const QRect frame = widget->frameGeometry(), client = widget->geometry();
        // Qt sizes only the client area, so the decoration size is taken off: for 800 px asked, a
        // frame of 816 and a client of 800 give a resize to 784.
        w -= frame.width() - client.width();
        h -= frame.height() - client.height();
        widget->move(px(rect.left), px(rect.top));
        // Sizes smaller than the decorations clamp to 0.
        widget->resize(qMax(0, w), qMax(0, h));
    } else {
        widget->setGeometry(px(rect.left), px(rect.top), w, h);
    }
    return true;
}

bool moveTwips(QWidget* widget, double left, double top) {
    widget->move(px(left), px(top));
    return true;
}

// Unlike twipsRect, these give the client area without the frame.
double clientWidth(const QWidget* window) { return pixelsToTwips(window->width()); }
double clientHeight(const QWidget* window) { return pixelsToTwips(window->height()); }

void centreOnScreen(QWidget* window) {
    const TwipsRect r = twipsRect(window);
    // Centres the frame; a window larger than the screen gets a negative left or top.
    moveTwips(window, (screenWidth() - r.width) / 2, (screenHeight() - r.height) / 2);
}

WindowState windowState(const QWidget* window) {
    const Qt::WindowStates s = window->windowState();
    if (s & Qt::WindowMinimized) return WindowState::Minimized;
    // Full screen counts as maximized.
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) return WindowState::Maximized;
    return WindowState::Normal;
}

void setWindowState(QWidget* window, WindowState state) {
    // Only the minimized and maximized bits are cleared, so full screen and the other bits survive
    // every change.
    Qt::WindowStates s = window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == WindowState::Minimized) s |= Qt::WindowMinimized;
    if (state == WindowState::Maximized) s |= Qt::WindowMaximized;
    window->setWindowState(s);
}

bool isOnTop(const QWidget* window) { return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void keepOnTop(QWidget* window, bool onTop) {
    // Changing a window flag hides a Qt window, so it is shown and raised after; this also happens
    // when the flag was already right.
    if (isOnTop(window) != onTop) window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window->show();
    window->raise();
}

void bringToFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

void setRedraw(QWidget* widget, bool on) {
    widget->setUpdatesEnabled(on);
    // Turning updates back on schedules a repaint of what was skipped.
    if (on) widget->update();
}

} // namespace plat::ui
