/*
 * Fills and clones the uncaught error event. The error is a Dynamic, so it can carry a value of
 * varying type, and the clone is given the same one.
 */
#include "platform/events/UncaughtErrorEvent.h"

namespace platform::events {

void UncaughtErrorEvent::construct(const std::string& type_, bool bubbles_, bool cancelable_, const rt::Dynamic& error_) {
    Event::construct(type_, bubbles_, cancelable_);
    error = error_;
}

rt::Ref<Event> UncaughtErrorEvent::clone() { return rt::make<UncaughtErrorEvent>(type, bubbles, cancelable, error); }

}  // namespace platform::events

using platform::events::UncaughtErrorEvent;
RT_REGISTER(platform::events::UncaughtErrorEvent, "platform.events.UncaughtErrorEvent", platform::events::Event) { RT_FIELD(c, error); }
