/*
 * Fills and clones the focus event on top of the base event; a clone is built from the
 * construction arguments alone, so it starts with no targets and no stop flags.
 */
#include "platform/events/FocusEvent.h"

#include "platform/display/DisplayObject.h"

namespace platform::events {

void FocusEvent::construct(const std::string& type_, bool bubbles_, bool cancelable_, const rt::Ref<display::DisplayObject>& relatedObject_,
                           bool shiftKey_, rt::Int keyCode_) {
    Event::construct(type_, bubbles_, cancelable_);
    relatedObject = relatedObject_;
    shiftKey = shiftKey_;
    keyCode = keyCode_;
}

// The clone refers to the same relatedObject as the original; the display object itself is not
// copied.
rt::Ref<Event> FocusEvent::clone() { return rt::make<FocusEvent>(type, bubbles, cancelable, relatedObject, shiftKey, keyCode); }

}  // namespace platform::events

using platform::events::FocusEvent;
RT_REGISTER(platform::events::FocusEvent, "platform.events.FocusEvent", platform::events::Event) {
    RT_FIELD(c, relatedObject);
    RT_FIELD(c, shiftKey);
    RT_FIELD(c, keyCode);
}
