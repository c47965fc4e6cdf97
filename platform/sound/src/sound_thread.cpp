#include "sound_thread.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

namespace plat::sound {

// Shared by the thread and its owner: the thread may outlive the owner when a job holds it.
struct SoundThread::Queue {
    struct Waiting {
        std::optional<uint64_t> key;
        Job job;
    };

    std::mutex mutex;
    std::condition_variable changed;
    std::list<Waiting> waiting;
    bool running = false; // a job is running
    bool ending = false;  // the owner has gone: no more jobs
    bool ended = false;   // the thread has left its loop
    std::thread thread;

    static void serve(const std::shared_ptr<Queue>& queue) {
        std::unique_lock lock(queue->mutex);
        for (;;) {
            queue->changed.wait(lock, [&] { return queue->ending || !queue->waiting.empty(); });
            if (queue->ending) break;
            Job job = std::move(queue->waiting.front().job);
            queue->waiting.pop_front();
            queue->running = true;
            lock.unlock();
            job();
            // What the job holds (a file, a sequence) is let go here, on this thread.
            job = nullptr;
            lock.lock();
            queue->running = false;
            queue->changed.notify_all();
        }
        queue->ended = true;
        queue->changed.notify_all();
    }
};

SoundThread::SoundThread() : queue_(std::make_shared<Queue>()) {
    queue_->thread = std::thread([queue = queue_] { Queue::serve(queue); });
}

SoundThread::~SoundThread() {
    std::list<Queue::Waiting> dropped;
    std::unique_lock lock(queue_->mutex);
    queue_->ending = true;
    dropped.swap(queue_->waiting);
    queue_->changed.notify_all();
    if (queue_->changed.wait_for(lock, EndPatience, [&] { return queue_->ended; })) {
        lock.unlock();
        queue_->thread.join();
    } else {
        // Held by a pipe or a server for longer than an end may wait: the thread keeps what it
        // needs (the queue, the job's own share of the service) and ends when the job does.
        queue_->thread.detach();
    }
}

void SoundThread::post(Job job) {
    std::lock_guard lock(queue_->mutex);
    queue_->waiting.push_back({std::nullopt, std::move(job)});
    queue_->changed.notify_all();
}

void SoundThread::post(uint64_t key, Job job) {
    Job replaced;
    std::lock_guard lock(queue_->mutex);
    for (auto it = queue_->waiting.begin(); it != queue_->waiting.end(); ++it)
        if (it->key == key) {
            replaced = std::move(it->job);
            queue_->waiting.erase(it);
            break;
        }
    queue_->waiting.push_back({key, std::move(job)});
    queue_->changed.notify_all();
}

bool SoundThread::settled(std::chrono::milliseconds patience) {
    std::unique_lock lock(queue_->mutex);
    return queue_->changed.wait_for(lock, patience, [&] { return queue_->waiting.empty() && !queue_->running; });
}

} // namespace plat::sound
