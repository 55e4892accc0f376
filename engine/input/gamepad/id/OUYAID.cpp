/*
 * Registers the OUYA raw ids for lookup by name. The button and trigger numbers have no setter and
 * so are read-only there; the two sticks are registered through RT_STATIC as objects, not numbers.
 */
#include "engine/input/gamepad/id/OUYAID.h"

using zazovu::input::gamepad::id::OUYAID;

RT_REGISTER(OUYAID, "zazovu.input.gamepad.id.OUYAID", rt::Object) {
    ZAZOVU_RAW_ID(c, O);
    ZAZOVU_RAW_ID(c, U);
    ZAZOVU_RAW_ID(c, Y);
    ZAZOVU_RAW_ID(c, A);
    ZAZOVU_RAW_ID(c, LB);
    ZAZOVU_RAW_ID(c, RB);
    ZAZOVU_RAW_ID(c, LEFT_STICK_CLICK);
    ZAZOVU_RAW_ID(c, RIGHT_STICK_CLICK);
    ZAZOVU_RAW_ID(c, HOME);
    ZAZOVU_RAW_ID(c, LEFT_TRIGGER);
    ZAZOVU_RAW_ID(c, RIGHT_TRIGGER);
    ZAZOVU_RAW_ID(c, DPAD_LEFT);
    ZAZOVU_RAW_ID(c, DPAD_RIGHT);
    ZAZOVU_RAW_ID(c, DPAD_DOWN);
    ZAZOVU_RAW_ID(c, DPAD_UP);
    RT_STATIC(c, LEFT_ANALOG_STICK);
    RT_STATIC(c, RIGHT_ANALOG_STICK);
}
