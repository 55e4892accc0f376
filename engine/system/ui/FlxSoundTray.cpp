/*
 * Builds the volume overlay from bitmaps and a text field, then drives it with a countdown and its
 * vertical position. construct() leaves it hidden above the top edge; show() puts it at y 0,
 * lights the bars and restarts the countdown. update() runs the countdown down, then moves the
 * tray up until it is out, hides it and stores the settings. The _unsaved flag, raised by show()
 * and cleared by saveSettings(), tells the exit callback whether to write.
 */
#include "engine/system/ui/FlxSoundTray.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxSave.h"
#include "platform/app/Application.h"
#include "platform/display/Stage.h"
#include "platform/log/Trace.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace zazovu::system::ui {

using platform::display::Bitmap;
using platform::display::BitmapData;

void FlxSoundTray::construct() {
    _defaultScale = 2.0;
    _width = 80;
    Sprite::construct();
    visible = false;
    scaleX = scaleY = _defaultScale;

    auto box = rt::make<Bitmap>(rt::make<BitmapData>(_width, 30, true, 0x7F000000));
    // Can run before any child is added, because it centres by _width and _defaultScale and not by
    // a measured width; both must be set by now.
    screenCenter();
    addChild(box);

    auto label = rt::make<platform::text::TextField>();
    label->set_width(_width);
    label->set_height(30);
    label->multiline = true;
    label->set_wordWrap(true);
    label->selectable = false;
    label->set_defaultTextFormat(rt::make<platform::text::TextFormat>(FlxAssets::FONT_DEFAULT, 10.0, 0xFFFFFF, std::nullopt, std::nullopt,
                                                                      std::nullopt, std::nullopt, std::nullopt,
                                                                      platform::text::TextFormatAlign::CENTER));
    addChild(label);
    label->set_text("VOLUME");
    label->y = 16;

    for (rt::Int i = 0; i < 10; ++i) {
        auto bar = rt::make<Bitmap>(rt::make<BitmapData>(4, i + 1, false, 0xFFFFFFFF));
        // Steps of 6 leave 2 pixels between bars 4 wide. The bars share one bottom line at 15: bar
        // 0 has y 14 and height 1, bar 9 has y 5 and height 10.
        bar->x = 10 + 6 * i;
        bar->y = 14 - i;
        addChild(bar);
        _bars.push_back(bar);
    }

    y = -get_height();
    visible = false;

    // Closing the program while a change is on show must not lose it.
    if (auto* application = platform::app::Application::current())
        application->onExit.add(
            platform::app::AppEvent<rt::Int>::Callback::bindWeak(self<FlxSoundTray>(), &FlxSoundTray::onApplicationExit));
}

void FlxSoundTray::show(bool silent) {
    if (!silent) beep();
    _timer = 1;
    y = 0;
    visible = true;
    active = true;
    _unsaved = true;

    rt::Int lit = 0;
    // Rounds to the nearest tenth: a volume of 0.34 gives floor(3.9) = 3 lit bars, 0.36 gives
    // floor(4.1) = 4. When muted, no bar is lit.
    if (FlxG::sound && !FlxG::sound->muted) lit = static_cast<rt::Int>(std::floor(FlxG::sound->volume * 10 + 0.5));
    for (size_t i = 0; i < _bars.size(); ++i) _bars[i]->alpha = static_cast<rt::Int>(i) < lit ? 1.0 : 0.5;
}

void FlxSoundTray::beep() {
    if (!FlxG::sound) return;
    // One sound of the tray's own, not a new entry in the front end's list per show.
    if (!_beep) {
        auto sound = FlxAssets::getSound("zazovu/sounds/beep");
        // _beep stays null when the asset is missing, so the next show looks for it again.
        if (!sound) return;
        _beep = rt::make<FlxSound>();
        _beep->loadEmbedded(rt::Dynamic(sound));
        _beep->set_group(FlxG::sound->defaultSoundGroup);
    }
    // The applied volume follows the front end's volume and mute as they are now.
    _beep->updateTransform();
    _beep->play(true);
}

void FlxSoundTray::update(rt::Float milliseconds) {
    // The frame that uses up the countdown returns here too, so the slide starts one frame later:
    // with 0.01 s left, a 16 ms frame leaves -0.006.
    if (_timer > 0) {
        _timer -= milliseconds / 1000;
        return;
    }
    rt::Float height = get_height();
    if (y > -height) {
        // Two game heights a second: at a height of 480, a 16 ms frame moves the tray 0.016 * 480
        // * 2 = 15.36 pixels.
        y -= milliseconds / 1000 * FlxG::height * 2;
        if (y <= -height) {
            visible = false;
            active = false;
            saveSettings();
        }
    }
}

bool FlxSoundTray::saveSettings() {
    _unsaved = false;
    auto& save = FlxG::save;
    if (!save || !FlxG::sound) return false;
    if (auto data = save->data.rec()) {
        data->set("mute", FlxG::sound->muted);
        data->set("volume", rt::Dynamic::strictFloat(FlxG::sound->volume));
    }
    bool saved = save->flush();
    if (!saved) platform::log::trace("the volume tray could not save the volume and mute settings");
    return saved;
}

void FlxSoundTray::onApplicationExit(rt::Int) {
    if (_unsaved) saveSettings();
}

void FlxSoundTray::screenCenter() {
    scaleX = scaleY = _defaultScale;
    auto stage = FlxG::get_stage();
    if (!stage) return;
    rt::Float gameX = FlxG::game ? FlxG::game->x : 0;
    // On a stage 640 wide the tray takes 80 * 2 = 160, so x is 240; a game placed at x 100 makes
    // it 140.
    x = 0.5 * (stage->get_stageWidth() - _width * _defaultScale) - gameX;
}

}  // namespace zazovu::system::ui

using zazovu::system::ui::FlxSoundTray;

RT_REGISTER(zazovu::system::ui::FlxSoundTray, "zazovu.system.ui.FlxSoundTray", platform::display::Sprite) {
    RT_FIELD(c, active);
    RT_FIELD(c, _timer);
    RT_FIELD(c, _bars);
    RT_FIELD(c, _width);
    RT_FIELD(c, _defaultScale);
    RT_FIELD(c, _beep);
    RT_FIELD(c, _unsaved);
    RT_METHOD(c, show);
    RT_METHOD(c, update);
    RT_METHOD(c, screenCenter);
    RT_METHOD(c, saveSettings);
}
