/*
 * Fills and clones the load error event: the base event takes the type and flags, and the clone
 * carries the text along with them.
 */
#include "platform/events/IOErrorEvent.h"

namespace platform::events {

void IOErrorEvent::construct(const std::string& type_, bool bubbles_, bool cancelable_, const std::string& text_) {
    Event::construct(type_, bubbles_, cancelable_);
    text = text_;
}

rt::Ref<Event> IOErrorEvent::clone() { return rt::make<IOErrorEvent>(type, bubbles, cancelable, text); }

}  // namespace platform::events

RT_REGISTER(platform::events::IOErrorEvent, "platform.events.IOErrorEvent", platform::events::Event) { RT_FIELD(c, text); }
