/*
 * Ties the client's object to modVell's marker and to a clsTimer it owns. StartMeUp makes the
 * marker, the timer and an event sink whose TimerTicked handler is cTimer_TimerTicked. Each tick
 * clears mStillActive and raises PingBack. A tick that the client neither answers nor covers by
 * ImBusy runs endCleanUp and ends the process. A second endCleanUp, as from the destructor, finds
 * no marker and no timer and does nothing.
 */
#include "clsVell.h"

#include "modVell.h"

#include <plat/rpc/server.h>

#include <QCoreApplication>
#include <algorithm>

namespace {

inline constexpr int32_t kDefaultMilliseconds = 60000;
// How long a ping may go unanswered: the ping interval, within these bounds.
inline constexpr int32_t kMinPingWaitMs = 2000;
inline constexpr int32_t kMaxPingWaitMs = 30000;

} // namespace

clsVell::clsVell() { CoverMe(); }

clsVell::~clsVell() { endCleanUp(); }

// The new interval reaches the timer only at the next StartMeUp, which copies it into cTimer.
void clsVell::setMilliseconds(int32_t value) { mMilliseconds = value < 1 ? kDefaultMilliseconds : value; }

void clsVell::YesImStillActive() { mStillActive = plat::kTrue; }

// A process without windows is in no task list: there is nothing to hide.
void clsVell::CoverMe() {}

int32_t clsVell::UsageInstance() { return int32_t(QCoreApplication::applicationPid()); }

int32_t clsVell::UsageCount() { return modVell::usageCount(); }

void clsVell::StartMeUp() {
    modVell::makeMarker();
    // Only the first call builds the timer and its sink; the sink's handler captures this without
    // owning it, and the sink lives in cTimerEvents until endCleanUp drops it.
    if (!cTimer) {
        cTimer = std::make_shared<clsTimer>();
        cTimerEvents = std::make_shared<plat::com::EventSink>();
        cTimerEvents->on(QStringLiteral("TimerTicked"), [this] { cTimer_TimerTicked(); });
        plat::com::connectEvents(cTimer, cTimerEvents);
    } else {
        // Called again: the one timer starts over with the interval as it is now.
        cTimer->StopTiming();
    }
    cTimer->setMilliseconds(mMilliseconds);
    // The client gets as long as the interval to answer a ping, held between 2 and 30 seconds: the
    // default 60000 gives 30000, 500 gives 2000, 10000 stays 10000.
    plat::rpc::ServerProgram::setEventTimeout(std::clamp(mMilliseconds, kMinPingWaitMs, kMaxPingWaitMs));
    // A refused timer is reported by CreateTiming itself through showCritical; StartMeUp goes on
    // regardless.
    cTimer->CreateTiming();
    mStillActive = plat::kTrue;
}

QString clsVell::ProductName() { return modVell::numbrelVersion().title; }

QString clsVell::Comments() { return modVell::numbrelVersion().comments; }

QString clsVell::PlugNameVersion() { return modVell::numbrelVersion().identification(); }

QString clsVell::KeyedIdName() const { return modVell::keyName(); }

void clsVell::setKeyedIdName(const QString& value) { modVell::setKeyName(value); }

void clsVell::cTimer_TimerTicked() {
    // The client may release this object from inside its handler.
    const std::shared_ptr<clsVell> self = weak_from_this().lock();
    // Cleared before asking, so only an answer given in this round keeps the process alive.
    mStillActive = plat::kFalse;
    // The argument goes out False; a client answers by setting it to True through the reference.
    plat::VBool answer = mStillActive;
    raiseEvent(QStringLiteral("PingBack"), plat::com::byRefBool(answer));
    // The argument's write-back must not undo a YesImStillActive called inside the handler.
    if (answer) mStillActive = plat::kTrue;
    // A busy client keeps the process even when it answers nothing, for example a handler that is
    // silent while ImBusy is True.
    if (mStillActive || mImBusy) return;
    // The destructor runs endCleanUp again later and finds nothing left to do.
    endCleanUp();
    plat::rpc::ServerProgram::endProcess();
}

void clsVell::endCleanUp() {
    modVell::removeMarker();
    // Without StartMeUp there is no timer, and only the marker is removed.
    if (!cTimer) return;
    // Stopped here explicitly, because clsTimer's destructor kills the timer only while that
    // object is still the tick receiver.
    cTimer->StopTiming();
    cTimer.reset();
    cTimerEvents.reset();
}

const plat::com::DispatchTable<clsVell>& clsVell::dispatchTable() {
    using plat::com::ref;
    // ProductName and Comments are read-only through get, while PlugNameVersion is exposed as a
    // method.
    static const auto t = plat::com::DispatchTable<clsVell>()
                              .property("ImBusy", &clsVell::ImBusy, &clsVell::setImBusy)
                              .asBool()
                              .property("StillActive", &clsVell::StillActive, &clsVell::setStillActive)
                              .asBool()
                              .property("Milliseconds", &clsVell::Milliseconds, &clsVell::setMilliseconds)
                              .method("YesImStillActive", &clsVell::YesImStillActive)
                              .method("CoverMe", &clsVell::CoverMe)
                              .method("UsageInstance", &clsVell::UsageInstance)
                              .method("UsageCount", &clsVell::UsageCount)
                              .method("StartMeUp", &clsVell::StartMeUp)
                              .get("ProductName", &clsVell::ProductName)
                              .get("Comments", &clsVell::Comments)
                              .method("PlugNameVersion", &clsVell::PlugNameVersion)
                              .property("KeyedIdName", &clsVell::KeyedIdName, &clsVell::setKeyedIdName)
                              .event("PingBack", {ref("QuestionAreYouStillActive")});
    return t;
}
