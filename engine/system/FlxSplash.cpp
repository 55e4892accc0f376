/*
 * Runs the intro as a chain of callbacks. create saves and overrides the global settings, puts a
 * sprite and a text on the stage and starts one timer per entry of _times; each timer draws the
 * next shape, and the fifth starts the fade. The end of the sprite's fade leads to onComplete,
 * which restores the settings and switches state. _curPart alone links a timer to its shape, so
 * _times, _colors and _functions must keep the same order and length.
 */
#include "engine/system/FlxSplash.h"

#include <initializer_list>
#include <utility>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "engine/util/FlxTimer.h"
#include "platform/Lib.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "runtime/ClassValueConvert.h"
#include "runtime/ListenerConvert.h"

namespace zazovu::system {

using platform::display::Sprite;
using platform::text::TextField;

namespace {
const char* const engineName = "Marrowkit";

// The first point only moves the pen, each later one draws an edge. Callers repeat the first point
// at the end, which closes the outline explicitly.
void fillPolygon(platform::display::Graphics& graphics, uint32_t color, std::initializer_list<std::pair<double, double>> points) {
    graphics.beginFill(color);
    bool first = true;
    for (auto [x, y] : points) {
        if (first)
            graphics.moveTo(x, y);
        else
            graphics.lineTo(x, y);
        first = false;
    }
    graphics.endFill();
}

// Falls back to the root's stage when there is no game or the game has none. The result can still
// be null, which create allows for.
rt::Ref<platform::display::Stage> stageOf() {
    if (FlxG::game)
        if (auto stage = FlxG::game->get_stage()) return stage;
    return platform::Lib::current()->get_stage();
}
}  // namespace

void FlxSplash::construct(rt::Int MaxSize) {
    _curPart = 0;
    FlxState::construct(MaxSize);
}

// Each setting is read into its cached field before it is overwritten, because onComplete writes
// those fields back.
void FlxSplash::create() {
    _cachedBgColor = FlxG::cameras->get_bgColor();
    FlxG::cameras->set_bgColor(rt::Int(0xFF000000));
    _cachedTimestep = FlxG::fixedTimestep;
    FlxG::fixedTimestep = false;
    _cachedAutoPause = FlxG::autoPause;
    FlxG::autoPause = false;
    if (FlxG::keys) {
        _cachedKeysEnabled = FlxG::keys->enabled;
        FlxG::keys->enabled = false;
    }

    // Delays in seconds, all counted from create and not from one another: the shapes come about
    // 0.15 s apart, the last at 0.636 s.
    _times = rt::newList<rt::Float>({0.041, 0.184, 0.334, 0.495, 0.636});
    _colors = rt::newList<rt::Int>({0x00B922, 0xFFC132, 0xF5274E, 0x3641FF, 0x04CDFB});
    // These capture a bare this, as a strong reference stored in the splash's own member would
    // keep the splash alive. destroy empties the list.
    _functions = {[this] { drawGreen(); }, [this] { drawYellow(); }, [this] { drawRed(); }, [this] { drawBlue(); },
                  [this] { drawLightBlue(); }};
    // The timers hold the splash weakly: a splash switched away early is not kept alive by them.
    rt::WeakRef<FlxSplash> weak = self<FlxSplash>();
    for (rt::Float time : *_times)
        rt::make<util::FlxTimer>()->start(time, [weak](rt::Ref<util::FlxTimer> timer) {
            if (auto splash = weak.lock()) splash->timerCallback(std::move(timer));
        });

    auto stage = stageOf();
    rt::Int stageWidth = stage ? stage->get_stageWidth() : 0, stageHeight = stage ? stage->get_stageHeight() : 0;
    // The sprite joins the stage before the text, so the text is drawn over it.
    _sprite = rt::make<Sprite>();
    if (stage) stage->addChild(_sprite);
    _gfx = _sprite->get_graphics();

    _text = rt::make<TextField>();
    _text->selectable = false;
    _text->embedFonts = true;
    auto format = rt::make<platform::text::TextFormat>(FlxAssets::FONT_DEFAULT, 16.0, 0xFFFFFF);
    format->align = platform::text::TextFormatAlign::CENTER;
    _text->set_defaultTextFormat(format);
    _text->set_text(engineName);
    if (stage) stage->addChild(_text);

    // Lays the parts out once by hand, without waiting for a resize. With no stage both sizes are
    // 0.
    onResize(stageWidth, stageHeight);

    if (!muted) {
        auto sound = FlxAssets::getSound("zazovu/sounds/zazovu");
        // Without a sound front end, or when nothing is loaded, the splash simply runs silently.
        if (auto loaded = FlxG::sound ? FlxG::sound->load(rt::Dynamic(sound)) : nullptr) loaded->play();
    }
}

void FlxSplash::timerCallback(rt::Ref<util::FlxTimer>) {
    // destroy nulls _text, so a timer that fires afterwards does nothing; a call past the last
    // shape is ignored too.
    if (!_text || _curPart >= static_cast<rt::Int>(_functions.size())) return;
    _functions[_curPart]();
    _text->set_textColor((*_colors)[_curPart]);
    _text->set_text(engineName);
    ++_curPart;
    // Reached once, since _curPart only grows: the fifth call enters with 4, draws the light blue
    // shape, raises it to 5 and starts the fade.
    if (_curPart == 5) {
        rt::WeakRef<FlxSplash> weak = self<FlxSplash>();
        // Only this tween carries the completion callback. The text's tween has the same length
        // and easing, and a second callback would switch state twice.
        tweens::FlxTween::tween(rt::Dynamic(rt::Ref<rt::Object>(_sprite)), rt::Dynamic::record({{"alpha", rt::Dynamic(0)}}), 3,
                                {.onComplete =
                                     [weak](rt::Ref<tweens::FlxTween> tween) {
                                         if (auto splash = weak.lock()) splash->onComplete(std::move(tween));
                                     },
                                 .ease = &tweens::FlxEase::quadOut});
        tweens::FlxTween::tween(rt::Dynamic(rt::Ref<rt::Object>(_text)), rt::Dynamic::record({{"alpha", rt::Dynamic(0)}}), 3,
                                {.ease = &tweens::FlxEase::quadOut});
    }
}

void FlxSplash::onComplete(rt::Ref<tweens::FlxTween>) {
    // The settings go back before the switch, so the next state does not start with the splash's
    // values.
    FlxG::cameras->set_bgColor(_cachedBgColor);
    FlxG::fixedTimestep = _cachedTimestep;
    FlxG::autoPause = _cachedAutoPause;
    // The keyboard goes back to what it was, like the other settings.
    if (FlxG::keys) FlxG::keys->enabled = _cachedKeysEnabled;
    if (_sprite && _sprite->parent()) _sprite->parent()->removeChild(_sprite);
    if (_text && _text->parent()) _text->parent()->removeChild(_text);
    // With no class set, or one whose instance is not a FlxState, a plain empty FlxState follows
    // instead.
    auto next = nextState ? rt::cast<FlxState>(nextState->create()) : nullptr;
    FlxG::switchState(next ? next : rt::make<FlxState>());
    if (FlxG::game) FlxG::game->_gameJustStarted = true;
}

// Offsets grow with the game's scale. A 640x480 stage at scale 1 puts the sprite at (320, 220) and
// the text at y 300; 1280x960 at scale 2 gives (640, 440) and 600.
void FlxSplash::onResize(rt::Int Width, rt::Int Height) {
    if (!_sprite || !_text) return;
    double scaleX = FlxG::game ? FlxG::game->scaleX : 1, scaleY = FlxG::game ? FlxG::game->scaleY : 1;
    _sprite->x = Width * 0.5;
    _sprite->y = Height * 0.5 - 20 * scaleY;
    // Divided because scaleX below multiplies it back: the text then spans the full stage width,
    // and its centred format puts the name in the middle.
    _text->set_width(Width / scaleX);
    _text->x = 0;
    _text->y = _sprite->y + 80 * scaleY;
    _text->scaleX = scaleX;
    _sprite->scaleX = scaleX;
    _text->scaleY = scaleY;
    _sprite->scaleY = scaleY;
}

// Nulling the fields also turns later timerCallback and onResize calls into no-ops, as both test
// them first.
void FlxSplash::destroy() {
    _sprite = nullptr;
    _gfx = nullptr;
    _text = nullptr;
    _times = nullptr;
    _colors = nullptr;
    _functions.clear();
    FlxState::destroy();
}

void FlxSplash::drawGreen() {
    // Coordinates are relative to the sprite's origin, the logo's centre. The four corner shapes
    // reuse this shape's points, such as yellow's edge from (0, -37) to (-37, 0), so a point
    // changed here must change there too.
    fillPolygon(*_gfx, 0x00B922, {{0, -37}, {1, -37}, {37, 0}, {37, 1}, {1, 37}, {0, 37}, {-37, 1}, {-37, 0}, {0, -37}});
}
void FlxSplash::drawYellow() { fillPolygon(*_gfx, 0xFFC132, {{-50, -50}, {-25, -50}, {0, -37}, {-37, 0}, {-50, -25}, {-50, -50}}); }
void FlxSplash::drawRed() { fillPolygon(*_gfx, 0xF5274E, {{50, -50}, {25, -50}, {1, -37}, {37, 0}, {50, -25}, {50, -50}}); }
void FlxSplash::drawBlue() { fillPolygon(*_gfx, 0x3641FF, {{-50, 50}, {-25, 50}, {0, 37}, {-37, 1}, {-50, 25}, {-50, 50}}); }
void FlxSplash::drawLightBlue() { fillPolygon(*_gfx, 0x04CDFB, {{50, 50}, {25, 50}, {1, 37}, {37, 1}, {50, 25}, {50, 50}}); }

}  // namespace zazovu::system

using zazovu::system::FlxSplash;

RT_REGISTER(zazovu::system::FlxSplash, "zazovu.system.FlxSplash", zazovu::FlxState) {
    RT_STATIC(c, nextState);
    RT_STATIC(c, muted);
    RT_FIELD(c, _sprite);
    RT_FIELD(c, _gfx);
    RT_FIELD(c, _text);
    RT_FIELD(c, _times);
    RT_FIELD(c, _colors);
    RT_FIELD(c, _functions);
    RT_FIELD(c, _curPart);
    RT_FIELD(c, _cachedBgColor);
    RT_FIELD(c, _cachedTimestep);
    RT_FIELD(c, _cachedAutoPause);
    RT_FIELD(c, _cachedKeysEnabled);
    RT_METHOD(c, timerCallback);
    RT_METHOD(c, onComplete);
    RT_METHOD(c, drawGreen);
    RT_METHOD(c, drawYellow);
    RT_METHOD(c, drawRed);
    RT_METHOD(c, drawBlue);
    RT_METHOD(c, drawLightBlue);
}
