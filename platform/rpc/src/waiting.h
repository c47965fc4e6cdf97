#pragma once
// Waiting for the answer of an outgoing call while still serving calls that come in meanwhile:
// the other side may call back (an event handler sets a property) before it answers.
#include <QDBusConnection>
#include <QDBusMessage>
#include <functional>

namespace plat::rpc::detail {

inline constexpr int kNoTimeLimit = -1;

// How long a server waits for its client to answer a call (an event).
int eventTimeoutMs();
void setEventTimeoutMs(int ms);

// Raises kWrongThread unless called on the application's main thread; every out-of-process object
// lives there, as the bus delivers its calls there.
void checkThread();

// A wait of this thread that runs its events until done() is called.
class Wait {
public:
    Wait();
    ~Wait();
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;
    void run();
    void done();

    struct Frame;

private:
    Frame* frame_;
};

// Sends `msg` and waits for its answer, running this thread's events meanwhile. A reply that does
// not come within `timeoutMs` (kNoTimeLimit: never given up while the peer is there) ends the
// wait with a NoReply error.
QDBusMessage callAndWait(const QDBusConnection& bus, const QDBusMessage& msg, int timeoutMs);

// True while the innermost wait has its answer but has not returned yet: a call arriving now came
// after that answer, and runs once the wait has returned, as it would have without the wait.
bool innermostWaitDone();
void afterInnermostWait(std::function<void()> f);

// How many waits of this thread are running.
int waitingCalls();

// Runs `f` once no wait runs any more (at once when none does). Ending the process from inside a
// wait would cut the calls below it short.
void whenNoCallWaits(std::function<void()> f);

} // namespace plat::rpc::detail
