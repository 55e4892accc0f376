#pragma once
// Sent by the stage when the window enters or leaves full screen.
#include "platform/events/Event.h"

namespace platform::events {

class FullScreenEvent : public Event {
    RT_CLASS(FullScreenEvent)
public:
    static constexpr const char* FULL_SCREEN = "fullScreen";

    bool fullScreen = false;
    bool interactive = false;

    void construct(const std::string& type, bool bubbles = false, bool cancelable = false, bool fullScreen = false,
                   bool interactive = false);
    rt::Ref<Event> clone() override;
};

}  // namespace platform::events
