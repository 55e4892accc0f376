#pragma once
// A failure that escaped an event listener, offered to the root before the program ends.
#include "platform/events/Event.h"

namespace platform::events {

class UncaughtErrorEvent : public Event {
    RT_CLASS(UncaughtErrorEvent)
public:
    static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";

    // The failure's value.
    rt::Dynamic error;

    void construct(const std::string& type = UNCAUGHT_ERROR, bool bubbles = true, bool cancelable = true, const rt::Dynamic& error = {});
    rt::Ref<Event> clone() override;
};

}  // namespace platform::events
