#pragma once
// A thread for the work of sounds that may wait for ever: opening a sound file (a pipe in its
// place waits for a writer) and talking to the audio server (one that does not answer). Callers
// post jobs and go on at once. Jobs run one at a time, in the order posted, each under a key: a
// job replaces its key's job still waiting, and a key's waiting job can be taken back, so a
// thread held up gathers no more than one job per key.
//
// Jobs hold nothing whose end may wait (no connection, no synthesizer, no file but a regular
// one), so dropping them costs nothing; what they make stays with the thread, and the thread's
// last job lets it go as the thread ends.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace plat::sound {

class SoundThread {
public:
    using Job = std::function<void()>;
    using Deadline = std::chrono::steady_clock::time_point;

    static constexpr std::chrono::milliseconds EndPatience{2000};

    // `last` runs on the thread as it ends, after the job it was running.
    explicit SoundThread(Job last = {});
    // Ends the thread: stop(), then join() for at most EndPatience.
    ~SoundThread();
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

    void post(uint64_t key, Job job);
    // Takes back the key's job still waiting, if there is one.
    void cancel(uint64_t key);

    // Waits until no job is waiting or running; false when that does not come by `deadline`.
    bool settled(Deadline deadline);
    // The jobs waiting to run. For tests.
    size_t waiting();

    // Ending in two steps, so that threads end side by side: stop() drops the jobs still waiting
    // and tells the thread to end, which it does once the job it runs returns; join() waits for
    // that until `deadline`. A thread held longer is left to finish alone, keeping what it needs.
    void stop();
    void join(Deadline deadline);

private:
    struct Queue;
    std::shared_ptr<Queue> queue_;
};

} // namespace plat::sound
