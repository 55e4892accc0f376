/*
 * Fills, clones and recycles the sample request, whose byte array is shared by reference.
 */
#include "platform/events/SampleDataEvent.h"

namespace platform::events {

void SampleDataEvent::construct(const std::string& type, bool bubbles, bool cancelable, double at, const rt::Ref<utils::ByteArray>& bytes) {
    Event::construct(type, bubbles, cancelable);
    position = at;
    data = bytes;
}

// Original and clone point to the same byte array, so bytes written through one appear in the
// other.
rt::Ref<Event> SampleDataEvent::clone() {
    auto copy = rt::make<SampleDataEvent>(type, bubbles, cancelable, position, data);
    copyInto(*copy);
    return copy;
}

void SampleDataEvent::reuse(double at) {
    resetDispatchState();
    position = at;
    if (data) {
        // Emptied in place, so every holder of the array sees it empty; the position goes back to
        // 0 as well, or it would point past the end.
        data->data.clear();
        data->position = 0;
    }
}

}  // namespace platform::events

RT_REGISTER(platform::events::SampleDataEvent, "platform.events.SampleDataEvent", platform::events::Event) {
    RT_FIELD(c, data);
    RT_FIELD(c, position);
}
