/*
 * Runs a drag from a widget and delivers drops to widgets, translating between Qt's drag events
 * and the library's own effect and format codes. DragSource::drag fills a SourceMime through
 * DragData and lets started listeners set the allowed effects. It then hands a DragSession to the
 * current drag engine, whose desktop form wraps QDrag and keeps the drag cursor in step with the
 * source's feedback and effect cursors. DropTarget filters its widget's drag events, proposes an
 * effect, lets dragOver and dragDrop listeners change it, and masks the answer with the effects
 * the drag allows. DragData reads and writes plain text and RTF, storing RTF under two MIME types.
 */
#include <plat/ui/dragdrop.h>
#include <plat/ui/input.h>

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEventLoopLocker>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace plat::ui {
namespace {

const QString kText = QStringLiteral("text/plain");
// RTF is written under both MIME types and read from whichever is present, with text/rtf taking
// precedence.
const QString kRtf = QStringLiteral("text/rtf");
const QString kAppRtf = QStringLiteral("application/rtf");

// The data a source filled; tells the source when a target first reads it.
class SourceMime : public QMimeData {
public:
    explicit SourceMime(DragSource* source) : source_(source) {}

protected:
    // dataRequested is emitted at most once per mime object, on the first read made while the
    // source is still dragging. A read after the drag has ended, or after the source is gone,
    // emits nothing.
    QVariant retrieveData(const QString& type, QMetaType preferred) const override {
        if (!told_ && source_ && source_->isDragging()) {
            told_ = true;
            emit source_->dataRequested();
        }
        return QMimeData::retrieveData(type, preferred);
    }

private:
    QPointer<DragSource> source_;
    // This is mutable because retrieveData is const yet must record that the source was told.
    mutable bool told_ = false;
};

Qt::DropActions toActions(int effects) {
    // Effect codes and Qt drop actions are converted by plain casts and masks throughout, so each
    // effect bit is used as the Qt action with the same value.
    return Qt::DropActions(effects & (effect::Copy | effect::Move | effect::Link));
}
int toEffect(Qt::DropAction action) { return int(action) & (effect::Copy | effect::Move | effect::Link); }
// One action out of a set of effects, in the order copy, move, link.
Qt::DropAction oneAction(int effects) {
    // The first allowed action is taken in this order, so Move|Link gives move. None of the three
    // gives the ignore action.
    for (int e : {effect::Copy, effect::Move, effect::Link})
        if (effects & e) return Qt::DropAction(e);
    return Qt::IgnoreAction;
}

// A drag cursor pixmap has its hot spot in the middle; pad the image so that the cursor's hot
// spot lands there.
QPixmap centredOnHotSpot(const QCursor& cursor) {
    const QPixmap pm = cursor.pixmap();
    // A cursor without a pixmap gives a null pixmap, which QDrag::setDragCursor takes as a request
    // for the native cursor.
    if (pm.isNull()) return pm;
    const QPoint hot = cursor.hotSpot();
    // Worked example: a 32x32 pixmap with its hot spot at (4,4) gives half = max(4,28,4,28) = 28.
    // The image is then padded to 56x56 with the pixmap drawn at (24,24), so the hot spot sits at
    // the centre (28,28).
    const int half = qMax(qMax(hot.x(), pm.width() - hot.x()), qMax(hot.y(), pm.height() - hot.y()));
    QImage padded(2 * half, 2 * half, QImage::Format_ARGB32_Premultiplied);
    padded.fill(Qt::transparent);
    QPainter p(&padded);
    p.drawPixmap(half - hot.x(), half - hot.y(), pm);
    p.end();
    return QPixmap::fromImage(padded);
}

// The desktop hands a dropped drag's data to its target after the drag has ended, while the
// target reads it; the drag object lives until the target says it is done. Meanwhile the
// drag belongs to the application rather than to its source widget (whose window may close at
// once), and the application does not quit on its last window closing, for a while at most.
class DropDelivery : public QObject {
public:
    // The drag is reparented to the application, so it survives the origin widget's deletion. This
    // object deletes itself when the drag is destroyed or after kMostMs, whichever comes first,
    // which releases the event loop lock.
    explicit DropDelivery(QDrag* drag) {
        drag->setParent(qApp);
        connect(drag, &QObject::destroyed, this, &QObject::deleteLater);
        QTimer::singleShot(kMostMs, this, &QObject::deleteLater);
    }

private:
    // This is the longest time, in milliseconds, that a pending delivery keeps the application
    // from quitting.
    static constexpr int kMostMs = 10000;
    // This lock lives exactly as long as this object does, keeping the application running while
    // delivery is pending.
    QEventLoopLocker keepRunning_;
};

class DesktopDragEngine : public DragEngine {
public:
    // Returns None at once when the origin widget is gone. Otherwise the session's mime data is
    // handed to the QDrag, which owns it from here on.
    int run(DragSession& s) override {
        QWidget* origin = s.origin();
        if (!origin) return effect::None;
        // The QPointer is needed because the drag is a child of the origin and may be destroyed
        // while exec runs its loop. Every later use checks it for null.
        QPointer<QDrag> drag = new QDrag(origin);
        drag->setMimeData(s.takeMime().release());
        // For the given effect, the source's feedback signal decides between Qt's default cursor
        // (a null pixmap) and the source's own cursor. Effect None maps to the ignore action.
        auto apply = [&s, drag](int eff) {
            if (!drag) return;
            const Qt::DropAction action = eff == effect::None ? Qt::IgnoreAction : Qt::DropAction(eff);
            const bool useDefault = s.feedback(eff);
            drag->setDragCursor(useDefault ? QPixmap() : centredOnHotSpot(s.cursor(eff)), action);
        };
        // Each time the target's answer changes, Qt reports the new action and the source is asked
        // again.
        QObject::connect(drag, &QDrag::actionChanged, drag, [apply](Qt::DropAction a) { apply(toEffect(a)); });
        // When the source's cursors change mid-drag, the drag cursor is set for each effect that
        // currently has a cursor of its own.
        QObject::connect(&s.source(), &DragSource::cursorsChanged, drag, [&s, drag] {
            for (int eff : {effect::Copy, effect::Move, effect::Link})
                if (drag && s.source().hasEffectCursor(eff))
                    drag->setDragCursor(centredOnHotSpot(s.cursor(eff)), Qt::DropAction(eff));
        });
        // This sets the cursor for the time before any target answers.
        apply(effect::None);
        // With no keys passed, proposedEffect picks copy if allowed, else move, else link.
        const auto preferred = Qt::DropAction(proposedEffect(s.allowedEffects(), 0));
        const int result = toEffect(drag->exec(toActions(s.allowedEffects()), preferred));
        // Only a drop that took effect gets a DropDelivery, so that the drag outlives its origin
        // while the target reads the data.
        if (drag && result != effect::None) new DropDelivery(drag);
        return result;
    }
};

} // namespace

// ---- DragData ----

bool DragData::hasFormat(int f) const {
    // Without mime data, every query is false and the setters do nothing. Only Text and Rtf are
    // recognised formats.
    if (!mime_) return false;
    if (f == format::Text) return mime_->hasText();
    if (f == format::Rtf) return mime_->hasFormat(kRtf) || mime_->hasFormat(kAppRtf);
    return false;
}

QString DragData::text() const { return mime_ ? mime_->text() : QString(); }

QByteArray DragData::rtf() const {
    if (!mime_) return {};
    // text/rtf wins when both types are present. With neither present, the application/rtf lookup
    // returns empty data.
    return mime_->hasFormat(kRtf) ? mime_->data(kRtf) : mime_->data(kAppRtf);
}

void DragData::setText(const QString& text) {
    if (mime_) mime_->setText(text);
}

void DragData::setRtf(const QByteArray& rtf) {
    if (mime_) setRtfFormats(mime_, rtf);
}

// The mime pointer must be non-null. Both types are set so that a target looking for either one
// finds the data.
void setRtfFormats(QMimeData* mime, const QByteArray& rtf) {
    mime->setData(kRtf, rtf);
    mime->setData(kAppRtf, rtf);
}

// Ctrl asks for copy and Shift for move, each only if that effect is allowed. Otherwise the first
// allowed of copy, move and link is returned. For example, with Move|Link allowed and Ctrl held,
// copy is not allowed, so move is returned. With Ctrl+Shift and both allowed, copy is returned.
int proposedEffect(int allowed, int shift) {
    if ((shift & shiftkey::Ctrl) && (allowed & effect::Copy)) return effect::Copy;
    if ((shift & shiftkey::Shift) && (allowed & effect::Move)) return effect::Move;
    for (int e : {effect::Copy, effect::Move, effect::Link})
        if (allowed & e) return e;
    return effect::None;
}

// ---- DragSession ----

DragSession::DragSession(DragSource& source, QWidget* origin, std::unique_ptr<QMimeData> mime, int allowed)
    : source_(source), origin_(origin), mime_(std::move(mime)), data_(mime_.get()), allowed_(allowed) {}

DragSession::~DragSession() = default;

std::unique_ptr<QMimeData> DragSession::takeMime() { return std::move(mime_); }

// A feedback listener may clear useDefault to ask for the source's own cursor. Even then, the
// default is used when the source has no cursor for that effect, so a true result means the Qt
// cursor is used.
bool DragSession::feedback(int eff) {
    bool useDefault = true;
    emit source_.feedback(eff, useDefault);
    return useDefault || !source_.hasEffectCursor(eff);
}

QCursor DragSession::cursor(int eff) const { return source_.effectCursor(eff); }

Seam<DragEngine>& dragEngineSeam() { return seamOf<DragEngine, DesktopDragEngine>(); }

// ---- DragSource ----

DragSource::DragSource(QObject* parent) : QObject(parent) {}

// Every change to the cursor set emits cursorsChanged, which a running desktop drag uses to update
// its cursor.
void DragSource::setEffectCursor(int eff, const QCursor& cursor) {
    cursors_.insert(eff, cursor);
    emit cursorsChanged();
}

void DragSource::removeEffectCursor(int eff) {
    cursors_.remove(eff);
    emit cursorsChanged();
}

void DragSource::clearEffectCursors() {
    cursors_.clear();
    emit cursorsChanged();
}

int DragSource::drag(QWidget* origin, const std::function<void(DragData&)>& fill) {
    // A call made while a drag is already running returns None at once and emits nothing.
    if (dragging_) return effect::None;
    auto mime = std::make_unique<SourceMime>(this);
    DragData data(mime.get());
    if (fill) fill(data);
    // Copy is allowed unless a started listener changes it. Bits other than copy, move and link
    // are then dropped, and an empty set ends the drag before it starts, though completed is still
    // emitted.
    int allowed = effect::Copy;
    emit started(data, allowed);
    allowed &= effect::Copy | effect::Move | effect::Link;
    if (allowed == effect::None) {
        emit completed(effect::None);
        return effect::None;
    }
    // dragging_ stays set while the engine runs, so SourceMime reports reads made during the drag
    // and nested calls are refused.
    dragging_ = true;
    int result;
    {
        DragSession session(*this, origin, std::move(mime), allowed);
        result = dragEngine().run(session);
    }
    dragging_ = false;
    // A result containing an effect outside the allowed set counts as no drop. For example,
    // allowed Copy with result Move gives None.
    if ((result & allowed) != result) result = effect::None;
    emit completed(result);
    return result;
}

// ---- DropTarget ----

DropTarget::DropTarget(QWidget* widget) : QObject(widget), widget_(widget) {
    // The target is created as a child of its widget, which is how of() finds it. It also filters
    // the widget's events.
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

// Walks from the widget up to its window and returns the first DropTarget found as a direct child.
// Nothing above the window is searched.
DropTarget* DropTarget::of(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto* t = w->findChild<DropTarget*>(QString(), Qt::FindDirectChildrenOnly)) return t;
    return nullptr;
}

int DropTarget::over(DragData& data, int proposed, QPointF pos, int buttons, int shift, DragState state) {
    // refuseAll_ turns the proposal into None before listeners see it. Listeners may still change
    // eff, and whatever they leave is returned.
    int eff = refuseAll_ ? effect::None : proposed;
    emit dragOver(data, eff, buttons, shift, pos, state);
    return eff;
}

int DropTarget::drop(DragData& data, int proposed, QPointF pos, int buttons, int shift) {
    // This uses the same rule as over: refuseAll_ proposes None, and the listeners' final value is
    // returned.
    int eff = refuseAll_ ? effect::None : proposed;
    emit dragDrop(data, eff, buttons, shift, pos);
    return eff;
}

bool DropTarget::eventFilter(QObject* watched, QEvent* event) {
    // Events of any object other than the widget pass through untouched.
    if (watched != widget_) return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        const bool enter = event->type() == QEvent::DragEnter;
        // The entered drag's mime data is kept so the leave event, which carries none, can hand
        // listeners the same data.
        if (enter) current_ = const_cast<QMimeData*>(e->mimeData());
        DragData data(const_cast<QMimeData*>(e->mimeData()));
        const int allowed = int(e->possibleActions());
        // The source's proposed action is used if the drag allows it. Otherwise the first allowed
        // of copy, move and link is used.
        const int proposed =
            toEffect(e->proposedAction()) & allowed ? toEffect(e->proposedAction()) : proposedEffect(allowed, 0);
        const int eff = over(data, proposed, e->position(), buttonsCode(e->buttons()), shiftCode(e->modifiers()),
                             enter ? DragState::Enter : DragState::Over) &
                        allowed;
        if (eff == effect::None) {
            // Keep the drag (so that it does not pass on to the parent) but take nothing.
            e->setDropAction(Qt::IgnoreAction);
            // Accepting the enter event keeps later move events coming to this widget. Ignoring a
            // move event with the ignore action only marks that position as refusing the drop.
            if (enter)
                e->accept();
            else
                e->ignore();
        } else {
            // When several bits remain, one action is chosen, copy first.
            e->setDropAction(oneAction(eff));
            e->accept();
        }
        // Every drag event of the widget is consumed here, so the widget's own drag handlers never
        // receive it.
        return true;
    }
    case QEvent::DragLeave: {
        DragData data(current_.data());
        // The leave event carries no position, so the cursor's screen position is mapped into the
        // widget. Buttons and keys are passed as 0.
        over(data, effect::None, widget_->mapFromGlobal(QCursor::pos()), 0, 0, DragState::Leave);
        current_ = nullptr;
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        DragData data(const_cast<QMimeData*>(e->mimeData()));
        const int allowed = int(e->possibleActions());
        // The proposal is the action Qt settled on for the drop.
        const int eff =
            drop(data, toEffect(e->dropAction()), e->position(), buttonsCode(e->buttons()), shiftCode(e->modifiers())) &
            allowed;
        // The kept mime data is forgotten once the drag ends here, whether or not the drop is
        // taken.
        current_ = nullptr;
        if (eff == effect::None) {
            e->ignore();
        } else {
            e->setDropAction(oneAction(eff));
            e->accept();
        }
        return true;
    }
    default: return false;
    }
}

} // namespace plat::ui
