#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace platform::events {

void EventDispatcher::addEventListener(const std::string& type, const EventListener& listener, bool useCapture, rt::Int priority, bool) {
    if (!listener) return;
    auto& slot = listeners_[type];
    if (slot.list)
        for (auto& entry : *slot.list)
            if (entry->listener == listener && entry->useCapture == useCapture) return;
    auto& list = editList(slot);
    auto entry = takeEntry();
    entry->listener = listener;
    entry->useCapture = useCapture;
    entry->priority = priority;
    // After the last entry of the same or a higher priority: stable by registration.
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->priority < priority; });
    list.insert(at, std::move(entry));
    // The spare is made with the list, as large: a listener that takes itself off while it is
    // being told (a sound's channel ending) then changes the list without making one.
    if (!slot.spare) slot.spare = std::make_shared<EntryList>();
    if (slot.spare.use_count() == 1 && slot.spare->capacity() < slot.list->capacity()) slot.spare->reserve(slot.list->capacity());
    listenersChanged(type);
}

void EventDispatcher::removeEventListener(const std::string& type, const EventListener& listener, bool useCapture) {
    auto found = listeners_.find(type);
    if (found == listeners_.end() || !found->second.list) return;
    auto& slot = found->second;
    const auto& held = *slot.list;
    for (size_t i = 0; i < held.size(); ++i) {
        if (held[i]->listener == listener && held[i]->useCapture == useCapture) {
            auto entry = held[i];
            entry->removed = true;  // a dispatch holding the list skips it
            auto& list = editList(slot);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            keepEntry(std::move(entry));
            listenersChanged(type);
            break;
        }
    }
}

void EventDispatcher::removeAllListeners() {
    for (auto& [type, slot] : listeners_) {
        if (!slot.list || slot.list->empty()) continue;
        for (auto& entry : *slot.list) entry->removed = true;
        auto& list = editList(slot);
        while (!list.empty()) {
            auto entry = std::move(list.back());
            list.pop_back();
            keepEntry(std::move(entry));
        }
        listenersChanged(type);
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto found = listeners_.find(type);
    return found != listeners_.end() && found->second.list && !found->second.list->empty();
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
    if (found == listeners_.end() || !found->second.list) return;
    {
        // The list as it is now: listeners added during the dispatch wait for the next one.
        std::shared_ptr<const EntryList> walked = found->second.list;
        event->currentTarget = self<EventDispatcher>();
        for (auto& entry : *walked) {
            if (entry->removed || entry->useCapture != capturePhase) continue;
            entry->listener(event);
            if (event->immediatePropagationStopped()) break;
        }
    }
    // Slots are never erased, so the one found still stands. When the walk made the list a
    // spare, the callables removed during it are let go now, as they were when the walked
    // list was dropped.
    auto& spare = found->second.spare;
    if (spare && spare.use_count() == 1) settle(*spare);
}

EventDispatcher::EntryList& EventDispatcher::editList(Slot& slot) {
    if (!slot.list) {
        slot.list = std::make_shared<EntryList>();
    } else if (slot.list.use_count() > 1) {
        // A dispatch walks the list: the change goes into the spare when nothing walks that.
        std::shared_ptr<EntryList> next;
        if (slot.spare && slot.spare.use_count() == 1) {
            settle(*slot.spare);
            next = std::move(slot.spare);
            *next = *slot.list;
        } else {
            next = std::make_shared<EntryList>(*slot.list);
        }
        slot.spare = std::move(slot.list);
        slot.list = std::move(next);
    }
    return *slot.list;
}

void EventDispatcher::settle(EntryList& spare) {
    for (auto& entry : spare) {
        // Held by this list and perhaps as the spare entry: no dispatch can be inside it.
        long holders = 1 + (entry == spareEntry_ ? 1 : 0);
        if (entry->removed && entry.use_count() == holders) entry->listener.release();
    }
    spare.clear();
}

std::shared_ptr<EventDispatcher::Entry> EventDispatcher::takeEntry() {
    if (spareEntry_ && spareEntry_.use_count() == 1) {
        auto entry = std::move(spareEntry_);
        entry->removed = false;
        return entry;
    }
    return std::make_shared<Entry>();
}

void EventDispatcher::keepEntry(std::shared_ptr<Entry> entry) {
    // Only this call holds it: nothing is inside its callable, which goes at once.
    if (entry.use_count() == 1) entry->listener.release();
    if (!spareEntry_ || spareEntry_.use_count() > 1) spareEntry_ = std::move(entry);
}

}  // namespace platform::events

using platform::events::EventDispatcher;
RT_REGISTER(platform::events::EventDispatcher, "platform.events.EventDispatcher", rt::Object) {
    RT_METHOD(c, hasEventListener);
    RT_METHOD(c, dispatchEvent);
}
