#pragma once
// A native-side event of the application or a window (focus lost, preloader progress…):
// listeners with identity, a once flag and a priority; higher priorities run first.
#include <algorithm>
#include <memory>
#include <vector>

#include "runtime/Listener.h"

namespace platform::app {

template <class... Args>
class AppEvent {
public:
    using Callback = rt::Listener<void(Args...)>;

    // Adding a listener that is already there changes nothing.
    void add(const Callback& listener, bool once = false, int priority = 0) {
        if (!listener || has(listener)) return;
        auto entry = std::make_shared<Entry>(Entry{listener, once, priority, false});
        auto at = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->priority < priority; });
        entries_.insert(at, std::move(entry));
    }
    void remove(const Callback& listener) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->listener == listener) {
                (*it)->removed = true;
                entries_.erase(it);
                return;
            }
        }
    }
    bool has(const Callback& listener) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->listener == listener; });
    }
    void removeAll() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    // Listeners added during the dispatch wait for the next one; removed ones are skipped.
    void dispatch(Args... args) {
        auto snapshot = entries_;
        for (auto& entry : snapshot) {
            if (entry->removed) continue;
            if (entry->once) remove(entry->listener);
            entry->listener(args...);
        }
    }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Callback listener;
        bool once;
        int priority;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace platform::app
