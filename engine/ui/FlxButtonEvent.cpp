#include "engine/ui/FlxButtonEvent.h"

#include "engine/system/FlxSound.h"

namespace zazovu::ui {

void FlxButtonEvent::construct(std::function<void()> onEvent, rt::Ref<system::FlxSound> eventSound) {
    callback = std::move(onEvent);
    sound = std::move(eventSound);
}

void FlxButtonEvent::fire() {
    // A copy: the callback may destroy this event, and with it the function being run.
    if (callback) {
        auto run = callback;
        run();
    }
    if (sound) sound->play(true);
}

void FlxButtonEvent::destroy() {
    callback = nullptr;
    if (sound) sound->destroy();
    sound = nullptr;
}

}  // namespace zazovu::ui

using zazovu::ui::FlxButtonEvent;

RT_REGISTER(zazovu::ui::FlxButtonEvent, "zazovu.ui.FlxButtonEvent", rt::Object) {
    RT_FIELD(c, callback);
    RT_FIELD(c, sound);
    RT_METHOD(c, fire);
    RT_METHOD(c, destroy);
}
