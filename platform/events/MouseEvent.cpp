/*
 * Fills and clones pointer events. Some fields are not construction arguments, so they are
 * assigned after the event is made, and clone has to carry them over separately.
 */
#include "platform/events/MouseEvent.h"

#include "platform/display/DisplayObject.h"

namespace platform::events {

void MouseEvent::construct(const std::string& type_, bool bubbles_, bool cancelable_, double localX_, double localY_,
                           const rt::Ref<display::DisplayObject>& relatedObject_, bool ctrlKey_, bool altKey_, bool shiftKey_,
                           bool buttonDown_, rt::Int delta_) {
    Event::construct(type_, bubbles_, cancelable_);
    localX = localX_;
    localY = localY_;
    // Takes a strong reference, so the event keeps this object alive until it is dropped or filled
    // again.
    relatedObject = relatedObject_;
    ctrlKey = ctrlKey_;
    altKey = altKey_;
    shiftKey = shiftKey_;
    buttonDown = buttonDown_;
    delta = delta_;
}

rt::Ref<Event> MouseEvent::clone() {
    auto copy =
        rt::make<MouseEvent>(type, bubbles, cancelable, localX, localY, relatedObject, ctrlKey, altKey, shiftKey, buttonDown, delta);
    // make sets only what construct accepts; without these three lines the copy would report stage
    // position 0, 0 and a click count of 0.
    copy->stageX = stageX;
    copy->stageY = stageY;
    copy->clickCount = clickCount;
    return copy;
}

}  // namespace platform::events

using platform::events::MouseEvent;
RT_REGISTER(platform::events::MouseEvent, "platform.events.MouseEvent", platform::events::Event) {
    RT_FIELD(c, localX);
    RT_FIELD(c, localY);
    RT_FIELD(c, stageX);
    RT_FIELD(c, stageY);
    RT_FIELD(c, relatedObject);
    RT_FIELD(c, ctrlKey);
    RT_FIELD(c, altKey);
    RT_FIELD(c, shiftKey);
    RT_FIELD(c, buttonDown);
    RT_FIELD(c, delta);
    RT_FIELD(c, clickCount);
}
