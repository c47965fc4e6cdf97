#pragma once
// Drag and drop with the system's model: a drag source fills the data and names the effects it
// allows, hears which effect the target under the pointer proposes (and may show its own cursor
// for it), and learns at the end which effect was carried out; a drop target sees the drag
// enter, move over and leave it, and the drop, and accepts or refuses by the effect it returns.
// The drag itself runs in a drag engine: the desktop's, or a scripted one in tests (see
// FakeDragEngine in <plat/ui/fakes.h>).
#include <QByteArray>
#include <QCursor>
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <plat/base/seam.h>
#include <plat/ui/export.h>

class QMimeData;
class QWidget;

namespace plat::ui {

namespace effect {
inline constexpr int None = 0, Copy = 1, Move = 2, Link = 4;
}

// The formats by the program's numbers: plain text, and Rich Text Format.
namespace format {
inline constexpr int Text = 1;
inline constexpr int Rtf = -16639;
} // namespace format

enum class DragState { Enter = 0, Leave = 1, Over = 2 };

// The data of a drag (or of the clipboard): plain text as "text/plain", rich text as both
// "text/rtf" and "application/rtf".
class PLAT_UI_EXPORT DragData {
public:
    explicit DragData(QMimeData* mime = nullptr) : mime_(mime) {}
    QMimeData* mime() const { return mime_; }
    bool hasFormat(int format) const;
    bool hasText() const { return hasFormat(format::Text); }
    bool hasRtf() const { return hasFormat(format::Rtf); }
    QString text() const;
    QByteArray rtf() const;
    void setText(const QString& text);
    void setRtf(const QByteArray& rtf);

private:
    QMimeData* mime_;
};

// Sets both rich-text formats on a QMimeData.
PLAT_UI_EXPORT void setRtfFormats(QMimeData* mime, const QByteArray& rtf);

class DragSource;

// One drag as an engine runs it.
class PLAT_UI_EXPORT DragSession {
public:
    DragSession(DragSource& source, QWidget* origin, std::unique_ptr<QMimeData> mime, int allowedEffects);
    ~DragSession();

    DragSource& source() const { return source_; }
    QWidget* origin() const { return origin_; }
    DragData& data() { return data_; }
    int allowedEffects() const { return allowed_; }
    // The data, for an engine that hands it on to the desktop (which then owns it).
    std::unique_ptr<QMimeData> takeMime();

    // Tells the source the effect the target under the pointer proposes. Returns true when the
    // default cursors are to show; otherwise cursor(effect) is the one to show.
    bool feedback(int effect);
    QCursor cursor(int effect) const;

private:
    DragSource& source_;
    QWidget* origin_;
    std::unique_ptr<QMimeData> mime_;
    DragData data_;
    int allowed_;
};

class PLAT_UI_EXPORT DragEngine {
public:
    virtual ~DragEngine() = default;
    // Runs a drag until it ends; returns the effect carried out (effect::None when no target
    // took it).
    virtual int run(DragSession& session) = 0;
};

// The engine in force: the desktop's unless a fake is installed.
PLAT_UI_EXPORT Seam<DragEngine>& dragEngineSeam();
inline DragEngine& dragEngine() { return dragEngineSeam().get(); }

class PLAT_UI_EXPORT DragSource : public QObject {
    Q_OBJECT
public:
    explicit DragSource(QObject* parent = nullptr);

    // Runs a whole drag from `origin`: `fill` (a control's own data, may be empty), started,
    // then feedback while the pointer moves, then completed. Returns the effect carried out.
    // Allowed effects start as copy; when the started handler allows none, no drag runs and the
    // result is none.
    int drag(QWidget* origin, const std::function<void(DragData&)>& fill = {});
    bool isDragging() const { return dragging_; }

    // The cursor to show for an effect when the feedback handler turns the default cursors off.
    // May change during a drag.
    void setEffectCursor(int effect, const QCursor& cursor);
    void removeEffectCursor(int effect);
    QCursor effectCursor(int effect) const { return cursors_.value(effect); }
    bool hasEffectCursor(int effect) const { return cursors_.contains(effect); }
    void clearEffectCursors();

signals:
    // Connect directly: the handlers fill the data and change the allowed effects.
    void started(plat::ui::DragData& data, int& allowedEffects);
    // The target under the pointer proposes `effect`; useDefaultCursors starts true.
    void feedback(int effect, bool& useDefaultCursors);
    // A target reads the data for the first time in this drag.
    void dataRequested();
    void completed(int effect);
    // The effect cursors changed (engines follow it during a drag).
    void cursorsChanged();

private:
    friend class DragSession;
    QHash<int, QCursor> cursors_;
    bool dragging_ = false;
};

class PLAT_UI_EXPORT DropTarget : public QObject {
    Q_OBJECT
public:
    // Makes `widget` accept drops through this target, which lives as the widget's child.
    explicit DropTarget(QWidget* widget);
    QWidget* widget() const { return widget_; }
    // Refuses every drop: the effect is none before the handlers run.
    void setRefuseAll(bool on) { refuseAll_ = on; }
    bool refusesAll() const { return refuseAll_; }

    // The target of a widget or of its nearest parent that has one; nullptr when none.
    static DropTarget* of(QWidget* widget);

    // Deliver a drag event and return the effect the target takes (engines call these; pos in
    // the widget's pixels; buttons and shift as in mouse events).
    int over(DragData& data, int proposedEffect, QPointF pos, int buttons, int shift, DragState state);
    int drop(DragData& data, int proposedEffect, QPointF pos, int buttons, int shift);

signals:
    // Connect directly: a handler may change the effect (effect::None refuses).
    void dragOver(plat::ui::DragData& data, int& effect, int button, int shift, QPointF pos, plat::ui::DragState state);
    void dragDrop(plat::ui::DragData& data, int& effect, int button, int shift, QPointF pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* widget_;
    bool refuseAll_ = false;
    QPointer<QMimeData> current_; // the data of the drag over the widget, for the leave event
};

// The effect a drag proposes from the effects allowed and the keys held: Ctrl copy, Shift move,
// otherwise copy when allowed, else move, else link.
PLAT_UI_EXPORT int proposedEffect(int allowedEffects, int shift);

} // namespace plat::ui
