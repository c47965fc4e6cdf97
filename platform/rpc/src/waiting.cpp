/*
 * Runs nested event loops while outgoing calls wait for their answers, and holds back work that
 * must not run inside them. Each running Wait keeps its Frame on a global stack.
 * afterInnermostWait queues calls that arrive after the innermost answer on that frame, and run
 * posts them once it returns. whenNoCallWaits holds work until the stack is empty. These globals
 * have no locking.
 */
#include "waiting.h"

#include "errors.h"

#include <QCoreApplication>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QThread>
#include <climits>
#include <vector>

namespace plat::rpc::detail {

struct Wait::Frame {
    QEventLoop loop;
    bool done = false;
    std::vector<std::function<void()>> deferred; // calls that came after the answer
};

namespace {

std::vector<Wait::Frame*> frames; // innermost last
std::vector<std::function<void()>> afterWaits;
int eventTimeout = 30000;

void runAfterWaits() {
    // frames is rechecked on each turn, and f is removed before it runs, so f may queue more work
    // or start a wait; whatever is left then is picked up when that wait's run posts this again.
    while (frames.empty() && !afterWaits.empty()) {
        auto f = std::move(afterWaits.front());
        afterWaits.erase(afterWaits.begin());
        f();
    }
}

void post(std::function<void()> f) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(f), Qt::QueuedConnection);
}

} // namespace

int eventTimeoutMs() { return eventTimeout; }

// Zero or a negative value falls back to 30000.
void setEventTimeoutMs(int ms) { eventTimeout = ms > 0 ? ms : 30000; }

void checkThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app) throw rpcError(kUnspecified, QStringLiteral("(no application object)"));
    if (QThread::currentThread() != app->thread()) throw rpcError(kWrongThread);
}

Wait::Wait() : frame_(new Frame) {}

Wait::~Wait() { delete frame_; }

void Wait::done() {
    frame_->done = true;
    frame_->loop.quit();
}

void Wait::run() {
    // When done() came before run, as with a reply that had already arrived, no loop is entered.
    if (!frame_->done) {
        frames.push_back(frame_);
        frame_->loop.exec();
        frames.pop_back();
    }
    // What was held back runs in the order it came, from the loop this wait returns to.
    for (auto& f : frame_->deferred) post(std::move(f));
    frame_->deferred.clear();
    // Only a return to no running wait posts the drain; an inner wait returns into a loop that is
    // still waiting.
    if (frames.empty() && !afterWaits.empty()) post(&runAfterWaits);
}

QDBusMessage callAndWait(const QDBusConnection& bus, const QDBusMessage& msg, int timeoutMs) {
    // libdbus reads INT_MAX as "no time limit"; -1 would be its default of 25 seconds.
    QDBusPendingCallWatcher watcher(bus.asyncCall(msg, timeoutMs < 0 ? INT_MAX : timeoutMs));
    Wait wait;
    // A call that is already finished ends the wait before it starts, so run enters no loop.
    if (watcher.isFinished())
        wait.done();
    else
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, [&wait] { wait.done(); });
    wait.run();
    // A timeout or a failed call yields an error reply here, not an exception.
    return watcher.reply();
}

bool innermostWaitDone() { return !frames.empty() && frames.back()->done; }

void afterInnermostWait(std::function<void()> f) {
    // While the innermost wait already has its answer, f is queued on that frame; otherwise, and
    // when no wait runs, f runs at once.
    if (innermostWaitDone())
        frames.back()->deferred.push_back(std::move(f));
    else
        f();
}

int waitingCalls() { return int(frames.size()); }

void whenNoCallWaits(std::function<void()> f) {
    afterWaits.push_back(std::move(f));
    runAfterWaits();
}

} // namespace plat::rpc::detail
