#include "platform/app/MainQueue.h"

#include <exception>
#include <mutex>
#include <vector>

namespace platform::app {

namespace {
// Never destroyed: a worker may still post while the program exits.
struct Queue {
    std::mutex lock;
    std::vector<std::function<void()>> work;
};
Queue& queue() {
    static Queue* shared = new Queue;
    return *shared;
}
}  // namespace

void MainQueue::post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> hold(queue().lock);
    queue().work.push_back(std::move(work));
}

int MainQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> hold(queue().lock);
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

}  // namespace platform::app
