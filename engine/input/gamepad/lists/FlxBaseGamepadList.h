#pragma once
#include "engine/input/gamepad/FlxGamepad.h"
#include "runtime/Reflect.h"

namespace zazovu::input::gamepad::lists {

// The button states of one pad seen through one input state, asked when read.
class FlxBaseGamepadList : public rt::Object {
    RT_CLASS(FlxBaseGamepadList)
public:
    rt::Int status = 0;
    // The pad that owns the list (a raw back link: the pad outlives its lists).
    FlxGamepad* gamepad = nullptr;

    void construct(rt::Int listStatus, FlxGamepad* owner) {
        status = listStatus;
        gamepad = owner;
    }

    // Whether the button at that raw id has the list's state; false for any raw id without one.
    bool checkRaw(rt::Int rawID) const { return gamepad && gamepad->checkStatusRaw(rawID, status); }
    // ANY and NONE over every button, else the mapped raw id's button.
    bool check(rt::Int ID);
    // Every button has the state (true with no buttons).
    bool get_ALL() const;
    bool get_ANY() const { return gamepad && gamepad->anyButton(status); }
    bool get_NONE() const { return !get_ANY(); }
};

// The by-name link of a list to its pad, read as the pad and written from one.
template <class Builder>
void registerPadLink(Builder& c) {
    using List = ::rt::BuilderClass<Builder>;
    c.fieldBy(
        "gamepad", [](List& list) { return list.gamepad ? rt::Dynamic(list.gamepad->template self<FlxGamepad>()) : rt::Dynamic(); },
        [](List& list, const rt::Dynamic& value) { list.gamepad = value.as<FlxGamepad>().get(); });
}

}  // namespace zazovu::input::gamepad::lists
