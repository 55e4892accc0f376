/*
 * Stage coordinates enter through setXY, which converts them and refreshes the pointer's
 * positions, while presses and releases are made on the input object by the caller. Once a frame,
 * update reads that input and records a press or adds a swipe. After its finger has gone, recycle
 * gives the same object a new id and place.
 */
#include "engine/input/touch/FlxTouch.h"

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/input/FlxInput.h"
#include "engine/input/FlxSwipe.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/geom/Point.h"

namespace zazovu::input::touch {

void FlxTouch::construct(rt::Int newX, rt::Int newY, rt::Int pointID) {
    justPressedTimeInTicks = -1;
    justPressedPosition = math::FlxPoint::get();
    flashPoint = rt::make<platform::geom::Point>();
    FlxPointer::construct();
    input = rt::make<FlxInput>(pointID);
    // This comes last because setXY writes into flashPoint, which must exist by then.
    setXY(newX, newY);
}

rt::Int FlxTouch::get_touchPointID() const { return input ? input->ID : 0; }
bool FlxTouch::get_justReleased() const { return input && input->current == FlxInputState::JUST_RELEASED; }
bool FlxTouch::get_released() const { return input && input->get_released(); }
bool FlxTouch::get_pressed() const { return input && input->get_pressed(); }
bool FlxTouch::get_justPressed() const { return input && input->current == FlxInputState::JUST_PRESSED; }

// Without a game object the stage coordinates are used unconverted. The converted position has to
// be stored before updatePositions runs. The input state is not touched, so moving never presses
// or releases.
void FlxTouch::setXY(rt::Int newX, rt::Int newY) {
    flashPoint->setTo(newX, newY);
    if (FlxG::game) flashPoint = FlxG::game->globalToLocal(flashPoint);
    storeGlobalScreenPosition(flashPoint->x, flashPoint->y);
    updatePositions();
}

// The previous finger's press position and time stay until update next sees a press. The input
// must exist, so a destroyed touch cannot be recycled.
void FlxTouch::recycle(rt::Int newX, rt::Int newY, rt::Int pointID) {
    setXY(newX, newY);
    input->ID = pointID;
    input->reset();
}

void FlxTouch::update() {
    if (!input) return;
    input->update();
    rt::Int ticks = FlxG::game ? FlxG::game->ticks : 0;
    if (get_justPressed()) {
        // Moves that arrive between the begin event and this update are already included in the
        // stored press point.
        justPressedPosition->set(screenX, screenY);
        justPressedTimeInTicks = ticks;
    } else if (get_justReleased() && FlxG::swipes) {
        // The swipe keeps this touch's press point itself, so the touch's next press moves its start.
        FlxG::swipes->push_back(rt::make<FlxSwipe>(input->ID, justPressedPosition, getScreenPosition(), justPressedTimeInTicks));
    }
}

void FlxTouch::destroy() {
    // With no input, update returns at once, the state getters answer false and the id reads 0.
    input = nullptr;
    justPressedPosition = util::FlxDestroyUtil::put(justPressedPosition);
    flashPoint = nullptr;
}

}  // namespace zazovu::input::touch

using zazovu::input::touch::FlxTouch;

RT_REGISTER(zazovu::input::touch::FlxTouch, "zazovu.input.touch.FlxTouch", zazovu::input::FlxPointer) {
    RT_FIELD(c, input);
    RT_FIELD(c, flashPoint);
    RT_FIELD(c, justPressedPosition);
    RT_FIELD(c, justPressedTimeInTicks);
    RT_COMPUTED_GET(c, touchPointID);
    RT_COMPUTED_GET(c, justReleased);
    RT_COMPUTED_GET(c, released);
    RT_COMPUTED_GET(c, pressed);
    RT_COMPUTED_GET(c, justPressed);
    RT_METHOD(c, get_justReleased);
    RT_METHOD(c, get_released);
    RT_METHOD(c, get_pressed);
    RT_METHOD(c, get_justPressed);
    RT_METHOD(c, setXY);
    RT_METHOD(c, recycle);
    RT_METHOD(c, update);
    RT_METHOD(c, destroy);
}
