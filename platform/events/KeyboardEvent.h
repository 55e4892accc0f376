#pragma once
// A key pressed or released: the key code and the character code it types (see KeyTable).
#include "platform/events/Event.h"

namespace platform::events {

class KeyboardEvent : public Event {
    RT_CLASS(KeyboardEvent)
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    rt::Int charCode = 0;
    rt::Int keyCode = 0;
    rt::Int keyLocation = 0;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;

    void construct(const std::string& type, bool bubbles = true, bool cancelable = false, rt::Int charCode = 0, rt::Int keyCode = 0,
                   rt::Int keyLocation = 0, bool ctrlKey = false, bool altKey = false, bool shiftKey = false);
    rt::Ref<Event> clone() override;

    // The event to send for a key: `spare` itself, set as `construct` sets a new one, when
    // nothing else holds it any more; otherwise a new event, which becomes the spare. Keys
    // arrive in play, where a frame makes nothing new.
    static const rt::Ref<KeyboardEvent>& reused(rt::Ref<KeyboardEvent>& spare, const std::string& type, bool bubbles, bool cancelable,
                                                rt::Int charCode, rt::Int keyCode, rt::Int keyLocation, bool ctrlKey, bool altKey,
                                                bool shiftKey);
};

}  // namespace platform::events
