/*
 * Fills and clones the full-screen event, adding its two flags to what the base event sets.
 */
#include "platform/events/FullScreenEvent.h"

namespace platform::events {

void FullScreenEvent::construct(const std::string& type_, bool bubbles_, bool cancelable_, bool fullScreen_, bool interactive_) {
    Event::construct(type_, bubbles_, cancelable_);
    fullScreen = fullScreen_;
    interactive = interactive_;
}

// Overridden so that a copy made through an Event reference, as Event::reusedCopy does, keeps this
// class and both flags.
rt::Ref<Event> FullScreenEvent::clone() { return rt::make<FullScreenEvent>(type, bubbles, cancelable, fullScreen, interactive); }

}  // namespace platform::events

using platform::events::FullScreenEvent;
RT_REGISTER(platform::events::FullScreenEvent, "platform.events.FullScreenEvent", platform::events::Event) {
    RT_FIELD(c, fullScreen);
    RT_FIELD(c, interactive);
}
