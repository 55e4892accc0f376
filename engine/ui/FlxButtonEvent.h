#pragma once
#include <functional>

#include "engine/util/IFlxDestroyable.h"
#include "runtime/Reflect.h"

namespace zazovu::system {
class FlxSound;
}

namespace zazovu::ui {

// One event of a button (up, down, over, out): an optional callback and an optional sound.
class FlxButtonEvent : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxButtonEvent)
public:
    std::function<void()> callback;
    rt::Ref<system::FlxSound> sound;

    void construct(std::function<void()> callback = {}, rt::Ref<system::FlxSound> sound = nullptr);

    // The callback first, then the sound from its start. The sound is read after the callback
    // returns, so a callback that destroys the button (and with it this event) plays nothing.
    void fire();
    // Also destroys the sound.
    void destroy() override;
};

}  // namespace zazovu::ui
