#pragma once
#include "engine/input/FlxInputState.h"
#include "engine/input/IFlxInput.h"
#include "runtime/Reflect.h"

namespace zazovu::input {

// The state of one pressable thing (a key, a mouse button, a touch, a button's pointer).
// Events call press and release at any moment between frames; the owner calls update once a
// frame, so a just-state is seen during exactly one frame of game logic.
class FlxInput : public rt::Object, public IFlxInput {
    RT_CLASS(FlxInput)
public:
    rt::Int ID = 0;
    rt::Int current = FlxInputState::RELEASED;
    rt::Int last = FlxInputState::RELEASED;

    void construct(rt::Int id) { ID = id; }

    void press() {
        last = current;
        current = isDown(current) ? FlxInputState::PRESSED : FlxInputState::JUST_PRESSED;
    }
    void release() {
        last = current;
        current = isDown(current) ? FlxInputState::JUST_RELEASED : FlxInputState::RELEASED;
    }
    virtual void update();
    void reset() {
        current = FlxInputState::RELEASED;
        last = FlxInputState::RELEASED;
    }
    bool hasState(rt::Int state) const;

    bool get_justReleased() const override { return current == FlxInputState::JUST_RELEASED; }
    bool get_released() const override { return !isDown(current); }
    bool get_pressed() const override { return isDown(current); }
    bool get_justPressed() const override { return current == FlxInputState::JUST_PRESSED; }

private:
    static bool isDown(rt::Int state) { return state == FlxInputState::PRESSED || state == FlxInputState::JUST_PRESSED; }
};

}  // namespace zazovu::input
