/*
 * Registers the Switch Pro raw ids for lookup by name. The numbers are read-only there and keyed
 * by their identifiers, so the key A gives the button printed A, raw 7; the two sticks are
 * registered as objects.
 */
#include "engine/input/gamepad/id/SwitchProID.h"

using zazovu::input::gamepad::id::SwitchProID;

RT_REGISTER(SwitchProID, "zazovu.input.gamepad.id.SwitchProID", rt::Object) {
    ZAZOVU_RAW_ID(c, ZL);
    ZAZOVU_RAW_ID(c, ZR);
    ZAZOVU_RAW_ID(c, B);
    ZAZOVU_RAW_ID(c, A);
    ZAZOVU_RAW_ID(c, Y);
    ZAZOVU_RAW_ID(c, X);
    ZAZOVU_RAW_ID(c, MINUS);
    ZAZOVU_RAW_ID(c, HOME);
    ZAZOVU_RAW_ID(c, PLUS);
    ZAZOVU_RAW_ID(c, LEFT_STICK_CLICK);
    ZAZOVU_RAW_ID(c, RIGHT_STICK_CLICK);
    ZAZOVU_RAW_ID(c, L);
    ZAZOVU_RAW_ID(c, R);
    ZAZOVU_RAW_ID(c, DPAD_UP);
    ZAZOVU_RAW_ID(c, DPAD_DOWN);
    ZAZOVU_RAW_ID(c, DPAD_LEFT);
    ZAZOVU_RAW_ID(c, DPAD_RIGHT);
    ZAZOVU_RAW_ID(c, CAPTURE);
    RT_STATIC(c, LEFT_ANALOG_STICK);
    RT_STATIC(c, RIGHT_ANALOG_STICK);
}
