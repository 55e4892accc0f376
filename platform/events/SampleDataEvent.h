#pragma once
// A sound without a source asking its listeners for samples: each writes its bytes into `data`,
// 32-bit float stereo frames at 44.1 kHz in little-endian order; `position` is the moment the
// first of them is heard, in frames since the sound was played.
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
    // Ready to be sent again for another request: no data yet, flags and targets cleared.
    void reuse(double at);
};

}  // namespace platform::events
