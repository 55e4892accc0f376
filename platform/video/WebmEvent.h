/*
 * Defines four type strings and an event class that adds no data of its own to Event; clone is
 * overridden so that copies stay of this class.
 */
#pragma once
// The events a video player sends about itself.
#include "platform/events/Event.h"

namespace platform::video {

class WebmEvent : public events::Event {
    RT_CLASS(WebmEvent)
public:
    static constexpr const char* PLAY = "play";
    static constexpr const char* STOP = "stop";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* RESTART = "restart";

    void construct(const std::string& type, bool bubbles = false, bool cancelable = false) { Event::construct(type, bubbles, cancelable); }
    rt::Ref<events::Event> clone() override;
};

}  // namespace platform::video
