#pragma once
// A thread for the work of sounds that may wait for ever: opening a sound file (a pipe in its
// place waits for a writer) and talking to the audio server (one that does not answer). Callers
// post jobs and go on at once. Jobs run one at a time, in the order posted; a job posted under a
// key replaces that key's job still waiting, so a thread held up gathers no more than one job
// per key.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace plat::sound {

class SoundThread {
public:
    using Job = std::function<void()>;

    SoundThread();
    // Drops the jobs still waiting and ends the thread. A job that holds the thread longer than
    // `EndPatience` is left to finish alone.
    ~SoundThread();
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

    static constexpr std::chrono::milliseconds EndPatience{2000};

    void post(Job job);
    void post(uint64_t key, Job job);

    // Waits until no job is waiting or running; false when that does not come within `patience`.
    bool settled(std::chrono::milliseconds patience);

private:
    struct Queue;
    std::shared_ptr<Queue> queue_;
};

} // namespace plat::sound
