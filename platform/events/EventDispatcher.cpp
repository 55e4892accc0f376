#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace platform::events {

void EventDispatcher::addEventListener(const std::string& type, const EventListener& listener, bool useCapture,
                                       rt::Int priority, bool) {
    if (!listener) return;
    auto& list = listeners_[type];
    for (auto& entry : list)
        if (entry->listener == listener && entry->useCapture == useCapture) return;
    auto entry = std::make_shared<Entry>();
    entry->listener = listener;
    entry->useCapture = useCapture;
    entry->priority = priority;
    // After the last entry of the same or a higher priority: stable by registration.
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->priority < priority; });
    list.insert(at, std::move(entry));
}

void EventDispatcher::removeEventListener(const std::string& type, const EventListener& listener, bool useCapture) {
    auto found = listeners_.find(type);
    if (found == listeners_.end()) return;
    auto& list = found->second;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->listener == listener && (*it)->useCapture == useCapture) {
            (*it)->removed = true;  // a dispatch holding a snapshot skips it
            list.erase(it);
            break;
        }
    }
    if (list.empty()) listeners_.erase(found);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto found = listeners_.find(type);
    return found != listeners_.end() && !found->second.empty();
}

bool EventDispatcher::dispatchEvent(const rt::Ref<Event>& event) {
    if (!event) return false;
    event->target = self<EventDispatcher>();
    event->eventPhase = Event::AT_TARGET;
    invokeListeners(event, false);
    event->currentTarget = nullptr;
    return !event->isDefaultPrevented();
}

void EventDispatcher::invokeListeners(const rt::Ref<Event>& event, bool capturePhase) {
    auto found = listeners_.find(event->type);
    if (found == listeners_.end()) return;
    // A snapshot: listeners added during the dispatch wait for the next one.
    std::vector<std::shared_ptr<Entry>> snapshot = found->second;
    event->currentTarget = self<EventDispatcher>();
    for (auto& entry : snapshot) {
        if (entry->removed || entry->useCapture != capturePhase) continue;
        entry->listener(event);
        if (event->immediatePropagationStopped()) break;
    }
}

}  // namespace platform::events

using platform::events::EventDispatcher;
RT_REGISTER(platform::events::EventDispatcher, "platform.events.EventDispatcher", rt::Object) {
    RT_METHOD(c, hasEventListener);
    RT_METHOD(c, dispatchEvent);
}
