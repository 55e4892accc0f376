/*
 * Fills and clones touch events, with the values outside construct copied by hand when cloning.
 */
#include "platform/events/TouchEvent.h"

namespace platform::events {

void TouchEvent::construct(const std::string& type_, bool bubbles_, bool cancelable_, rt::Int touchPointID_, bool isPrimaryTouchPoint_,
                           double localX_, double localY_) {
    Event::construct(type_, bubbles_, cancelable_);
    touchPointID = touchPointID_;
    isPrimaryTouchPoint = isPrimaryTouchPoint_;
    localX = localX_;
    localY = localY_;
}

// The stage position and pressure are not construction arguments. A touch with pressure 0.5 would
// be cloned with 0 if the assignments after make were left out.
rt::Ref<Event> TouchEvent::clone() {
    auto copy = rt::make<TouchEvent>(type, bubbles, cancelable, touchPointID, isPrimaryTouchPoint, localX, localY);
    copy->stageX = stageX;
    copy->stageY = stageY;
    copy->pressure = pressure;
    return copy;
}

}  // namespace platform::events

using platform::events::TouchEvent;
RT_REGISTER(platform::events::TouchEvent, "platform.events.TouchEvent", platform::events::Event) {
    RT_FIELD(c, touchPointID);
    RT_FIELD(c, isPrimaryTouchPoint);
    RT_FIELD(c, localX);
    RT_FIELD(c, localY);
    RT_FIELD(c, stageX);
    RT_FIELD(c, stageY);
    RT_FIELD(c, pressure);
}
