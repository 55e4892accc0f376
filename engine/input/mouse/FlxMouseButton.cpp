/*
 * Stage events set a button's input state between frames, and update turns that state into a press
 * record and, on release, a swipe. The press stores the pointer's screen position and the game's
 * tick count, and the release hands both to the new swipe. Lookups and event handlers go through
 * FlxG::mouse and tolerate its absence.
 */
#include "engine/input/mouse/FlxMouseButton.h"

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/input/FlxSwipe.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxDestroyUtil.h"

namespace zazovu::input::mouse {

void FlxMouseButton::construct(rt::Int id) {
    FlxInput::construct(id);
    justPressedPosition = math::FlxPoint::get();
    justPressedTimeInTicks = -1;
}

rt::Ref<FlxMouseButton> FlxMouseButton::getByID(rt::Int id) {
    auto& mouse = FlxG::mouse;
    if (!mouse) return nullptr;
    switch (id) {
        case LEFT:
            return mouse->_leftButton;
        case MIDDLE:
            return mouse->_middleButton;
        case RIGHT:
            return mouse->_rightButton;
        default:
            return nullptr;
    }
}

// The enabled test is made when the event arrives, so an event during a disabled spell is dropped,
// not kept for later.
void FlxMouseButton::onDown(const rt::Ref<platform::events::Event>&) {
    if (FlxG::mouse && FlxG::mouse->enabled) press();
}

void FlxMouseButton::onUp(const rt::Ref<platform::events::Event>&) {
    if (FlxG::mouse && FlxG::mouse->enabled) release();
}

// The input's own update must run first, because the just-pressed and just-released tests read the
// state it leaves. The position is the pointer's at this update, not at the event.
void FlxMouseButton::update() {
    FlxInput::update();
    auto& mouse = FlxG::mouse;
    if (!mouse) return;
    rt::Int ticks = FlxG::game ? FlxG::game->ticks : 0;
    if (get_justPressed()) {
        if (justPressedPosition) justPressedPosition->set(mouse->screenX, mouse->screenY);
        justPressedTimeInTicks = ticks;
    } else if (get_justReleased() && FlxG::swipes) {
        // The swipe keeps this button's press point itself, so the next press moves its start.
        FlxG::swipes->push_back(rt::make<FlxSwipe>(ID, justPressedPosition, mouse->getScreenPosition(), justPressedTimeInTicks));
    }
}

void FlxMouseButton::destroy() { justPressedPosition = util::FlxDestroyUtil::put(justPressedPosition); }

}  // namespace zazovu::input::mouse

using zazovu::input::mouse::FlxMouseButton;

RT_REGISTER(zazovu::input::mouse::FlxMouseButton, "zazovu.input.mouse.FlxMouseButton", zazovu::input::FlxInput) {
    RT_FIELD(c, justPressedPosition);
    RT_FIELD(c, justPressedTimeInTicks);
    RT_STATIC_METHOD(c, getByID);
    RT_METHOD(c, onDown);
    RT_METHOD(c, onUp);
    RT_METHOD(c, update);
    RT_METHOD(c, destroy);
}
