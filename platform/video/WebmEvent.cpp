/*
 * Copies video events and registers their class by name, with the type constants and a factory for
 * building one from dynamic arguments.
 */
#include "platform/video/WebmEvent.h"

namespace platform::video {

// Builds a WebmEvent, not a plain Event, so a copy keeps its class; copyInto then works on the new
// object.
rt::Ref<events::Event> WebmEvent::clone() {
    auto copy = rt::make<WebmEvent>(type, bubbles, cancelable);
    copyInto(*copy);
    return copy;
}

}  // namespace platform::video

RT_REGISTER(platform::video::WebmEvent, "platform.video.WebmEvent", platform::events::Event) {
    using platform::video::WebmEvent;
    auto constant = [&c](const char* name, std::string (*value)()) {
        c.staticProperty(name, static_cast<std::string*>(nullptr), value, nullptr);
    };
    constant("PLAY", [] { return std::string(WebmEvent::PLAY); });
    constant("STOP", [] { return std::string(WebmEvent::STOP); });
    constant("COMPLETE", [] { return std::string(WebmEvent::COMPLETE); });
    constant("RESTART", [] { return std::string(WebmEvent::RESTART); });
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        // Arguments left out are read as an empty Dynamic, so a short list never indexes past its
        // end.
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        return rt::make<WebmEvent>(rt::fromDynamic<std::string>(arg(0)), arg(1).asBool(), arg(2).asBool());
    });
}
