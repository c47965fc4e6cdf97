#include "sound_thread.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

namespace plat::sound {

// Shared by the thread and its owner: the thread may outlive the owner when a job holds it.
struct SoundThread::Queue {
    struct Waiting {
        uint64_t key;
        Job job;
    };

    std::mutex mutex;
    std::condition_variable changed;
    std::list<Waiting> waiting;
    bool running = false; // a job is running
    bool ending = false;  // the owner has gone: no more jobs
    bool ended = false;   // the thread has run its last job
    Job last;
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
            job = nullptr;
            lock.lock();
            queue->running = false;
            queue->changed.notify_all();
        }
        Job last = std::move(queue->last);
        lock.unlock();
        if (last) last();
        last = nullptr;
        lock.lock();
        queue->ended = true;
        queue->changed.notify_all();
    }

    // Takes the key's waiting job out of the queue; the caller lets it go once the lock is left.
    Job takeWaiting(uint64_t key) {
        for (auto it = waiting.begin(); it != waiting.end(); ++it)
            if (it->key == key) {
                Job taken = std::move(it->job);
                waiting.erase(it);
                return taken;
            }
        return nullptr;
    }
};

SoundThread::SoundThread(Job last) : queue_(std::make_shared<Queue>()) {
    queue_->last = std::move(last);
    queue_->thread = std::thread([queue = queue_] { Queue::serve(queue); });
}

SoundThread::~SoundThread() {
    stop();
    join(std::chrono::steady_clock::now() + EndPatience);
}

void SoundThread::post(uint64_t key, Job job) {
    Job replaced;
    std::lock_guard lock(queue_->mutex);
    if (queue_->ending) return;
    replaced = queue_->takeWaiting(key);
    queue_->waiting.push_back({key, std::move(job)});
    queue_->changed.notify_all();
}

void SoundThread::cancel(uint64_t key) {
    Job cancelled;
    std::lock_guard lock(queue_->mutex);
    cancelled = queue_->takeWaiting(key);
    queue_->changed.notify_all();
}

bool SoundThread::settled(Deadline deadline) {
    std::unique_lock lock(queue_->mutex);
    return queue_->changed.wait_until(lock, deadline, [&] { return queue_->waiting.empty() && !queue_->running; });
}

size_t SoundThread::waiting() {
    std::lock_guard lock(queue_->mutex);
    return queue_->waiting.size();
}

void SoundThread::stop() {
    std::list<Queue::Waiting> dropped;
    std::lock_guard lock(queue_->mutex);
    queue_->ending = true;
    dropped.swap(queue_->waiting);
    queue_->changed.notify_all();
}

void SoundThread::join(Deadline deadline) {
    std::unique_lock lock(queue_->mutex);
    if (!queue_->thread.joinable()) return;
    if (queue_->changed.wait_until(lock, deadline, [&] { return queue_->ended; })) {
        lock.unlock();
        queue_->thread.join();
    } else {
        // Held by a pipe or a server for longer than an end may wait: the thread keeps what it
        // needs (the queue, its last job's share of the service) and ends when the job does.
        queue_->thread.detach();
    }
}

} // namespace plat::sound
