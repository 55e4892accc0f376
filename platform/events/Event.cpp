/*
 * Fills, copies and recycles the base event and registers it for reflection. A clone or a refilled
 * spare takes over the type and the two flags given at construction, but not the progress of a
 * dispatch, so it can be sent as if new.
 */
#include "platform/events/Event.h"

#include <typeinfo>

#include "platform/events/EventDispatcher.h"

namespace platform::events {

void Event::construct(const std::string& type_, bool bubbles_, bool cancelable_) {
    type = type_;
    bubbles = bubbles_;
    cancelable = cancelable_;
}

void Event::preventDefault() {
    if (cancelable) defaultPrevented_ = true;
}

rt::Ref<Event> Event::clone() {
    auto copy = rt::make<Event>(type, bubbles, cancelable);
    copyInto(*copy);
    return copy;
}

const rt::Ref<Event>& Event::reusedCopy(const Event& event, rt::Ref<Event>& spare) {
    const Event* held = spare.get();
    // A use count of 1 means the caller's spare is the sole holder, so nobody who kept the event
    // sees it change. Both typeid checks want exactly Event, because copyInto would drop the extra
    // fields of a derived class.
    bool reusable = held && spare.use_count() == 1 && typeid(*held) == typeid(Event) && typeid(event) == typeid(Event);
    if (!reusable) {
        // The cast is needed because clone is not const; being virtual, it keeps the class of a
        // derived event.
        spare = const_cast<Event&>(event).clone();
        return spare;
    }
    Event& copy = *spare;
    event.copyInto(copy);
    // copyInto leaves targets and stop flags alone, so without this a spare stopped in its last
    // dispatch would start out stopped.
    copy.resetDispatchState();
    return spare;
}

void Event::resetDispatchState() {
    eventPhase = AT_TARGET;
    target = nullptr;
    currentTarget = nullptr;
    defaultPrevented_ = propagationStopped_ = immediateStopped_ = false;
}

void Event::copyInto(Event& other) const {
    other.type = type;
    other.bubbles = bubbles;
    other.cancelable = cancelable;
}

std::string Event::toString() {
    return "[Event type=\"" + type + "\" bubbles=" + (bubbles ? "true" : "false") + " cancelable=" + (cancelable ? "true" : "false") + "]";
}

}  // namespace platform::events

using platform::events::Event;
RT_REGISTER(platform::events::Event, "platform.events.Event", rt::Object) {
    RT_FIELD(c, type);
    RT_FIELD(c, bubbles);
    RT_FIELD(c, cancelable);
    RT_FIELD(c, eventPhase);
    RT_FIELD(c, target);
    RT_FIELD(c, currentTarget);
    RT_METHOD(c, preventDefault);
    RT_METHOD(c, isDefaultPrevented);
    RT_METHOD(c, stopPropagation);
    RT_METHOD(c, stopImmediatePropagation);
    RT_METHOD(c, clone);
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        // Missing arguments become an empty Dynamic, so a call with one argument can still read
        // indexes 1 and 2.
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        return rt::make<Event>(rt::fromDynamic<std::string>(arg(0)), arg(1).asBool(), arg(2).asBool());
    });
}
