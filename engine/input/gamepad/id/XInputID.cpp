/*
 * Registers the raw button, trigger and stick ids of XInputID with the reflection runtime, so that
 * they can be reached by name under the dotted class name.
 */
#include "engine/input/gamepad/id/XInputID.h"

using zazovu::input::gamepad::id::XInputID;

RT_REGISTER(XInputID, "zazovu.input.gamepad.id.XInputID", rt::Object) {
    ZAZOVU_RAW_ID(c, A);
    ZAZOVU_RAW_ID(c, B);
    ZAZOVU_RAW_ID(c, X);
    ZAZOVU_RAW_ID(c, Y);
    ZAZOVU_RAW_ID(c, BACK);
    ZAZOVU_RAW_ID(c, GUIDE);
    ZAZOVU_RAW_ID(c, START);
    ZAZOVU_RAW_ID(c, LEFT_STICK_CLICK);
    ZAZOVU_RAW_ID(c, RIGHT_STICK_CLICK);
    ZAZOVU_RAW_ID(c, LB);
    ZAZOVU_RAW_ID(c, RB);
    ZAZOVU_RAW_ID(c, DPAD_UP);
    ZAZOVU_RAW_ID(c, DPAD_DOWN);
    ZAZOVU_RAW_ID(c, DPAD_LEFT);
    ZAZOVU_RAW_ID(c, DPAD_RIGHT);
    // The sticks go through RT_STATIC, unlike the raw ids around them.
    RT_STATIC(c, LEFT_ANALOG_STICK);
    RT_STATIC(c, RIGHT_ANALOG_STICK);
    ZAZOVU_RAW_ID(c, LEFT_TRIGGER);
    ZAZOVU_RAW_ID(c, RIGHT_TRIGGER);
}
