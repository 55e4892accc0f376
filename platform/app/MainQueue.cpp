/*
 * Keeps one process-wide list of functions and a count of open promises, both under a single
 * mutex. Threads add work under the lock; drain takes the whole list at once and runs it on its
 * caller's thread with the lock released.
 */
#include "platform/app/MainQueue.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

namespace platform::app {

namespace {
// Never destroyed: a worker may still post while the program exits.
struct Queue {
    std::mutex lock;
    std::vector<std::function<void()>> work;
    int open = 0;  // promises not yet kept
    std::condition_variable kept;
};
Queue& queue() {
    static Queue* shared = new Queue;
    return *shared;
}
}  // namespace

MainQueue::Promise::Promise() {
    std::lock_guard<std::mutex> hold(queue().lock);
    ++queue().open;
}

// The source is marked as kept, so its destructor does not lower the count a second time.
MainQueue::Promise::Promise(Promise&& other) noexcept : open_(other.open_) { other.open_ = false; }

MainQueue::Promise::~Promise() { keep(); }

// The work is queued before the promise is kept, so a thread woken in waitForPromised finds it in
// the list.
void MainQueue::Promise::post(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> hold(queue().lock);
        if (work) queue().work.push_back(std::move(work));
    }
    keep();
}

void MainQueue::Promise::keep() {
    // Lets the destructor follow post without counting twice.
    if (!open_) return;
    open_ = false;
    {
        std::lock_guard<std::mutex> hold(queue().lock);
        --queue().open;
    }
    queue().kept.notify_all();
}

void MainQueue::post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> hold(queue().lock);
    queue().work.push_back(std::move(work));
}

int MainQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> hold(queue().lock);
        // Running the batch outside the lock lets a function post again without deadlock.
        batch.swap(queue().work);
    }
    std::exception_ptr first;
    for (auto& work : batch) {
        try {
            work();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    return static_cast<int>(batch.size());
}

int MainQueue::pending() {
    std::lock_guard<std::mutex> hold(queue().lock);
    return static_cast<int>(queue().work.size());
}

void MainQueue::waitForPromised() {
    std::unique_lock<std::mutex> hold(queue().lock);
    queue().kept.wait(hold, [] { return queue().open == 0; });
}

int MainQueue::promised() {
    std::lock_guard<std::mutex> hold(queue().lock);
    return queue().open;
}

}  // namespace platform::app
