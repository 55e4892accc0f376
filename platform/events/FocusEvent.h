#pragma once
// Keyboard focus moving between display objects of the stage.
#include "platform/events/Event.h"

namespace platform::display {
class DisplayObject;
}

namespace platform::events {

class FocusEvent : public Event {
    RT_CLASS(FocusEvent)
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

    // The object on the other side of the change (the one losing or gaining focus), or null.
    rt::Ref<display::DisplayObject> relatedObject;
    bool shiftKey = false;
    rt::Int keyCode = 0;

    void construct(const std::string& type, bool bubbles = true, bool cancelable = false,
                   const rt::Ref<display::DisplayObject>& relatedObject = nullptr, bool shiftKey = false, rt::Int keyCode = 0);
    rt::Ref<Event> clone() override;
};

}  // namespace platform::events
