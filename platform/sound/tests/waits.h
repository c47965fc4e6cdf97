#pragma once
// Bounded waits for sound tests. They detect a hang; they never time how fast something is.
#include <QDeadlineTimer>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace soundtest {

// Long enough for any sound call on a busy machine; a call still going by then waits for
// something that will not come.
constexpr std::chrono::milliseconds HangBound{5000};

// Waits, with a bound, until `done` holds.
template <class Done>
bool waitFor(Done done, int ms = 10000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
    return true;
}

// Runs `work` (which owns what it uses) on a thread of its own and answers its result when it
// comes within `bound`; nothing when it does not, and the thread is left to finish alone.
template <class Work>
auto finishesWithin(std::chrono::milliseconds bound, Work work) -> std::optional<decltype(work())> {
    using Result = decltype(work());
    struct Outcome {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<Result> result;
    };
    auto outcome = std::make_shared<Outcome>();
    std::thread([outcome, work = std::move(work)]() mutable {
        Result result = work();
        std::lock_guard lock(outcome->mutex);
        outcome->result = std::move(result);
        outcome->done.notify_all();
    }).detach();
    std::unique_lock lock(outcome->mutex);
    outcome->done.wait_for(lock, bound, [&] { return outcome->result.has_value(); });
    return outcome->result;
}

} // namespace soundtest
