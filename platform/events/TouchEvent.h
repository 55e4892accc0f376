/*
 * Declares the touch event: an identifier and local position given at construction, plus a stage
 * position and pressure that the sender assigns afterwards.
 */
#pragma once
// A finger touching, moving on or leaving the window, in stage pixels.
#include "platform/events/Event.h"

namespace platform::events {

class TouchEvent : public Event {
    RT_CLASS(TouchEvent)
public:
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_END = "touchEnd";

    rt::Int touchPointID = 0;
    bool isPrimaryTouchPoint = false;
    double localX = 0;
    double localY = 0;
    // These three stay 0 unless assigned after construction, and clone must name each of them.
    double stageX = 0;
    double stageY = 0;
    double pressure = 0;

    // Touch events bubble unless told otherwise, unlike the base event.
    void construct(const std::string& type, bool bubbles = true, bool cancelable = false, rt::Int touchPointID = 0,
                   bool isPrimaryTouchPoint = false, double localX = 0, double localY = 0);
    rt::Ref<Event> clone() override;
};

}  // namespace platform::events
