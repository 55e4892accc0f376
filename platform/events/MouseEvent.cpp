#include "platform/events/MouseEvent.h"

#include "platform/display/DisplayObject.h"

namespace platform::events {

void MouseEvent::construct(const std::string& type_, bool bubbles_, bool cancelable_, double localX_, double localY_,
                           const rt::Ref<display::DisplayObject>& relatedObject_, bool ctrlKey_, bool altKey_,
                           bool shiftKey_, bool buttonDown_, rt::Int delta_) {
    Event::construct(type_, bubbles_, cancelable_);
    localX = localX_;
    localY = localY_;
    relatedObject = relatedObject_;
    ctrlKey = ctrlKey_;
    altKey = altKey_;
    shiftKey = shiftKey_;
    buttonDown = buttonDown_;
    delta = delta_;
}

rt::Ref<Event> MouseEvent::clone() {
    auto copy = rt::make<MouseEvent>(type, bubbles, cancelable, localX, localY, relatedObject, ctrlKey, altKey,
                                     shiftKey, buttonDown, delta);
    copy->stageX = stageX;
    copy->stageY = stageY;
    copy->clickCount = clickCount;
    return copy;
}

}  // namespace platform::events

using platform::events::MouseEvent;
RT_REGISTER(platform::events::MouseEvent, "platform.events.MouseEvent", platform::events::Event) {
    c.field("localX", &MouseEvent::localX);
    c.field("localY", &MouseEvent::localY);
    c.field("stageX", &MouseEvent::stageX);
    c.field("stageY", &MouseEvent::stageY);
    c.field("relatedObject", &MouseEvent::relatedObject);
    c.field("ctrlKey", &MouseEvent::ctrlKey);
    c.field("altKey", &MouseEvent::altKey);
    c.field("shiftKey", &MouseEvent::shiftKey);
    c.field("buttonDown", &MouseEvent::buttonDown);
    c.field("delta", &MouseEvent::delta);
    c.field("clickCount", &MouseEvent::clickCount);
}
