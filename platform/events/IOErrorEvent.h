#pragma once
// A load that failed, with what failed and why in `text`.
#include "platform/events/Event.h"

namespace platform::events {

class IOErrorEvent : public Event {
    RT_CLASS(IOErrorEvent)
public:
    static constexpr const char* IO_ERROR = "ioError";

    std::string text;

    void construct(const std::string& type, bool bubbles = false, bool cancelable = false, const std::string& text = {});
    rt::Ref<Event> clone() override;
};

}  // namespace platform::events
