#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace platform::events {

void EventDispatcher::addEventListener(const std::string& type, const EventListener& listener, bool useCapture,
                                       rt::Int priority, bool) {
    if (!listener) return;
    auto& held = listeners_[type];
    if (held)
        for (auto& entry : *held)
            if (entry->listener == listener && entry->useCapture == useCapture) return;
    auto& list = editList(held);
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
    const auto& held = *found->second;
    for (size_t i = 0; i < held.size(); ++i) {
        if (held[i]->listener == listener && held[i]->useCapture == useCapture) {
            held[i]->removed = true;  // a dispatch holding the list skips it
            auto& list = editList(found->second);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (found->second->empty()) listeners_.erase(found);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto found = listeners_.find(type);
    return found != listeners_.end() && !found->second->empty();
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
    // The list as it is now: listeners added during the dispatch wait for the next one.
    std::shared_ptr<const EntryList> walked = found->second;
    event->currentTarget = self<EventDispatcher>();
    for (auto& entry : *walked) {
        if (entry->removed || entry->useCapture != capturePhase) continue;
        entry->listener(event);
        if (event->immediatePropagationStopped()) break;
    }
}

EventDispatcher::EntryList& EventDispatcher::editList(std::shared_ptr<EntryList>& list) {
    if (!list) list = std::make_shared<EntryList>();
    else if (list.use_count() > 1) list = std::make_shared<EntryList>(*list);
    return *list;
}

}  // namespace platform::events

using platform::events::EventDispatcher;
RT_REGISTER(platform::events::EventDispatcher, "platform.events.EventDispatcher", rt::Object) {
    RT_METHOD(c, hasEventListener);
    RT_METHOD(c, dispatchEvent);
}
