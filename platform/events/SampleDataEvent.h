#pragma once
// A sound without a source asking its listeners for samples: each writes its bytes into `data`.
#include "platform/events/Event.h"
#include "platform/utils/ByteArray.h"

namespace platform::events {

class SampleDataEvent : public Event {
    RT_CLASS(SampleDataEvent)
public:
    static constexpr const char* SAMPLE_DATA = "sampleData";

    rt::Ref<utils::ByteArray> data;
    double position = 0;

    void construct(const std::string& type, bool bubbles = false, bool cancelable = false, double position = 0,
                   const rt::Ref<utils::ByteArray>& data = nullptr);
    rt::Ref<Event> clone() override;
};

}  // namespace platform::events
