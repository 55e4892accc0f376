/*
 * Fills, clones and recycles keyboard events. A sender keeps one spare and passes it to reused for
 * each key; the same object comes back refilled unless something else still holds it, and then a
 * new event takes its place.
 */
#include "platform/events/KeyboardEvent.h"

#include <typeinfo>

namespace platform::events {

void KeyboardEvent::construct(const std::string& type_, bool bubbles_, bool cancelable_, rt::Int charCode_, rt::Int keyCode_,
                              rt::Int keyLocation_, bool ctrlKey_, bool altKey_, bool shiftKey_) {
    Event::construct(type_, bubbles_, cancelable_);
    charCode = charCode_;
    keyCode = keyCode_;
    keyLocation = keyLocation_;
    ctrlKey = ctrlKey_;
    altKey = altKey_;
    shiftKey = shiftKey_;
}

rt::Ref<Event> KeyboardEvent::clone() {
    return rt::make<KeyboardEvent>(type, bubbles, cancelable, charCode, keyCode, keyLocation, ctrlKey, altKey, shiftKey);
}

const rt::Ref<KeyboardEvent>& KeyboardEvent::reused(rt::Ref<KeyboardEvent>& spare, const std::string& type_, bool bubbles_,
                                                    bool cancelable_, rt::Int charCode_, rt::Int keyCode_, rt::Int keyLocation_,
                                                    bool ctrlKey_, bool altKey_, bool shiftKey_) {
    // Only a plain keyboard event is refilled; one of a class made from it is replaced.
    auto plain = [](const KeyboardEvent& event) { return typeid(event) == typeid(KeyboardEvent); };
    if (spare && spare.use_count() == 1 && plain(*spare)) {
        // construct does not touch the phase, the targets or the stop flags, so a default
        // prevented for the last key would otherwise count for this one too.
        spare->resetDispatchState();
        spare->construct(type_, bubbles_, cancelable_, charCode_, keyCode_, keyLocation_, ctrlKey_, altKey_, shiftKey_);
    } else {
        // A listener that kept the old event still holds it with its values unchanged; only the
        // spare moves on to the new one.
        spare = rt::make<KeyboardEvent>(type_, bubbles_, cancelable_, charCode_, keyCode_, keyLocation_, ctrlKey_, altKey_, shiftKey_);
    }
    // This refers to the caller's own spare, so the next call with it changes what is seen here.
    // Copying the Ref keeps this event intact, since the use count is then above 1.
    return spare;
}

}  // namespace platform::events

using platform::events::KeyboardEvent;
RT_REGISTER(platform::events::KeyboardEvent, "platform.events.KeyboardEvent", platform::events::Event) {
    RT_FIELD(c, charCode);
    RT_FIELD(c, keyCode);
    RT_FIELD(c, keyLocation);
    RT_FIELD(c, ctrlKey);
    RT_FIELD(c, altKey);
    RT_FIELD(c, shiftKey);
}
