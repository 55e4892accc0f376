/*
 * Registers the PS4 raw ids for lookup by name. Each number is exposed without a setter under its
 * identifier as spelled in the class, so callers ask for CIRCLE or L1; the sticks are registered
 * as objects between the numbers.
 */
#include "engine/input/gamepad/id/PS4ID.h"

using zazovu::input::gamepad::id::PS4ID;

RT_REGISTER(PS4ID, "zazovu.input.gamepad.id.PS4ID", rt::Object) {
    ZAZOVU_RAW_ID(c, X);
    ZAZOVU_RAW_ID(c, CIRCLE);
    ZAZOVU_RAW_ID(c, SQUARE);
    ZAZOVU_RAW_ID(c, TRIANGLE);
    ZAZOVU_RAW_ID(c, PS);
    ZAZOVU_RAW_ID(c, OPTIONS);
    ZAZOVU_RAW_ID(c, LEFT_STICK_CLICK);
    ZAZOVU_RAW_ID(c, RIGHT_STICK_CLICK);
    ZAZOVU_RAW_ID(c, L1);
    ZAZOVU_RAW_ID(c, R1);
    ZAZOVU_RAW_ID(c, SHARE);
    RT_STATIC(c, LEFT_ANALOG_STICK);
    RT_STATIC(c, RIGHT_ANALOG_STICK);
    ZAZOVU_RAW_ID(c, TOUCHPAD_CLICK);
    ZAZOVU_RAW_ID(c, L2);
    ZAZOVU_RAW_ID(c, R2);
    ZAZOVU_RAW_ID(c, DPAD_UP);
    ZAZOVU_RAW_ID(c, DPAD_DOWN);
    ZAZOVU_RAW_ID(c, DPAD_LEFT);
    ZAZOVU_RAW_ID(c, DPAD_RIGHT);
}
