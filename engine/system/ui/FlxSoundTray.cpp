#include "engine/system/ui/FlxSoundTray.h"

#include "platform/display/Stage.h"

namespace zazovu::system::ui {

void FlxSoundTray::construct() {
    Sprite::construct();
    visible = false;
    y = -_height;
    active = false;
}

void FlxSoundTray::show(bool) {
    _timer = 1;
    y = 0;
    visible = true;
    active = true;
}

void FlxSoundTray::update(rt::Float milliseconds) {
    if (_timer > 0) {
        _timer -= milliseconds / 1000;
        return;
    }
    if (y > -_height) {
        y -= (milliseconds / 1000) * _height * 4;
        if (y <= -_height) {
            visible = false;
            active = false;
        }
    }
}

void FlxSoundTray::screenCenter() {
    if (auto stage = get_stage()) x = (stage->get_stageWidth() - get_width()) * 0.5;
}

}  // namespace zazovu::system::ui

using zazovu::system::ui::FlxSoundTray;

RT_REGISTER(zazovu::system::ui::FlxSoundTray, "zazovu.system.ui.FlxSoundTray", platform::display::Sprite) {
    RT_FIELD(c, active);
    RT_FIELD(c, _timer);
    RT_METHOD(c, show);
    RT_METHOD(c, update);
    RT_METHOD(c, screenCenter);
}
