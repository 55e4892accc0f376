#pragma once
// The base of everything that sends events: listeners per type with priorities, the
// capture flag, removal by listener identity, and dispatch to the object's own listeners.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/events/EventListener.h"
#include "runtime/Reflect.h"

namespace platform::events {

class EventDispatcher : public rt::Object {
    RT_CLASS(EventDispatcher)
public:
    void construct() {}

    // Adding the same listener again for the same type and phase changes nothing. Higher
    // priorities run first; equal priorities run in the order they were added. Listeners
    // are always held strongly (useWeakReference is accepted and ignored).
    void addEventListener(const std::string& type, const EventListener& listener, bool useCapture = false, rt::Int priority = 0,
                          bool useWeakReference = false);
    // A listener removed during a dispatch is not called later in that dispatch.
    void removeEventListener(const std::string& type, const EventListener& listener, bool useCapture = false);
    bool hasEventListener(const std::string& type) const;
    // Drops every listener, as removing each would, keeping the storage they took for the
    // listeners added next (an object handed out again, such as a finished sound channel,
    // starts with none).
    void removeAllListeners();

    // Sends the event to the listeners; returns false when a listener prevented its default.
    virtual bool dispatchEvent(const rt::Ref<Event>& event);

protected:
    // Calls this object's listeners of one phase (capture or not), as the dispatch's current target.
    void invokeListeners(const rt::Ref<Event>& event, bool capturePhase);
    // Told after listeners of the type were added or removed.
    virtual void listenersChanged(const std::string&) {}

private:
    struct Entry {
        EventListener listener;
        bool useCapture = false;
        rt::Int priority = 0;
        bool removed = false;
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;
    // The listeners of one type. A dispatch holds the list it started with; adding or removing
    // while one does puts the change into another list, so dispatching copies nothing. The list
    // a dispatch held is kept as the spare for the next such change (the first spare is made
    // when a listener is first added, as large as the list), and a type's storage stays
    // when its last listener goes, so that adding and removing the same listeners again, with
    // or without a dispatch in progress, makes nothing new.
    struct Slot {
        std::shared_ptr<EntryList> list;
        std::shared_ptr<EntryList> spare;
    };
    EntryList& editList(Slot& slot);
    // Empties a spare list no dispatch holds any more, letting go of the callables of the
    // entries removed while it was walked.
    void settle(EntryList& spare);
    std::shared_ptr<Entry> takeEntry();
    void keepEntry(std::shared_ptr<Entry> entry);
    std::map<std::string, Slot, std::less<>> listeners_;
    // The last entry removed, given to the next listener added.
    std::shared_ptr<Entry> spareEntry_;
};

}  // namespace platform::events
