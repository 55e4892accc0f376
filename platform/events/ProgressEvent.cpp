/*
 * Fills and clones the progress event, adding the two byte counts to the base event.
 */
#include "platform/events/ProgressEvent.h"

namespace platform::events {

// As doubles, whole counts stay exact up to 2^53. The total defaults to 0, so a listener working
// out a fraction must allow for that.
void ProgressEvent::construct(const std::string& type_, bool bubbles_, bool cancelable_, double bytesLoaded_, double bytesTotal_) {
    Event::construct(type_, bubbles_, cancelable_);
    bytesLoaded = bytesLoaded_;
    bytesTotal = bytesTotal_;
}

rt::Ref<Event> ProgressEvent::clone() { return rt::make<ProgressEvent>(type, bubbles, cancelable, bytesLoaded, bytesTotal); }

}  // namespace platform::events

using platform::events::ProgressEvent;
RT_REGISTER(platform::events::ProgressEvent, "platform.events.ProgressEvent", platform::events::Event) {
    RT_FIELD(c, bytesLoaded);
    RT_FIELD(c, bytesTotal);
}
