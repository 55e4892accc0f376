/*
 * Declares the pointer event with its type names and fields. Whoever sends one gives most values
 * to construct, then assigns the stage position and click count directly; clone copies both
 * groups, so a field added here must be added there too.
 */
#pragma once
// A pointer event: buttons, movement, the wheel, and the pointer leaving the window.
#include "platform/events/Event.h"

namespace platform::display {
// Declared by name only, which keeps the display headers out of this one; the source file includes
// the full class.
class DisplayObject;
}

namespace platform::events {

class MouseEvent : public Event {
    RT_CLASS(MouseEvent)
public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    static constexpr const char* MIDDLE_MOUSE_DOWN = "middleMouseDown";
    static constexpr const char* MIDDLE_MOUSE_UP = "middleMouseUp";
    static constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
    static constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
    // A plain Event, sent on the stage when the pointer leaves the window.
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";

    double localX = 0;
    double localY = 0;
    // Not set by construct: these stay 0 until the sender assigns them.
    double stageX = 0;
    double stageY = 0;
    // Null unless given, so listeners must test it before use.
    rt::Ref<display::DisplayObject> relatedObject;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    bool buttonDown = false;
    rt::Int delta = 0;
    // Like the stage position, this is assigned after construction and stays 0 otherwise.
    rt::Int clickCount = 0;

    // Bubbles by default, where the base event does not; a sender that wants the event to stay at
    // its target must pass false.
    void construct(const std::string& type, bool bubbles = true, bool cancelable = false, double localX = 0, double localY = 0,
                   const rt::Ref<display::DisplayObject>& relatedObject = nullptr, bool ctrlKey = false, bool altKey = false,
                   bool shiftKey = false, bool buttonDown = false, rt::Int delta = 0);
    rt::Ref<Event> clone() override;
};

}  // namespace platform::events
