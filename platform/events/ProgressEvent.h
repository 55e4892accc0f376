#pragma once
// Loading progress: how much of how much is done.
#include "platform/events/Event.h"

namespace platform::events {

class ProgressEvent : public Event {
    RT_CLASS(ProgressEvent)
public:
    static constexpr const char* PROGRESS = "progress";

    double bytesLoaded = 0;
    double bytesTotal = 0;

    void construct(const std::string& type, bool bubbles = false, bool cancelable = false, double bytesLoaded = 0, double bytesTotal = 0);
    rt::Ref<Event> clone() override;
};

}  // namespace platform::events
