/*
 * Registers the left Joy-Con's raw ids for lookup by name, the numbers without a setter. Only one
 * stick is listed, since the class has no right one.
 */
#include "engine/input/gamepad/id/SwitchJoyconLeftID.h"

using zazovu::input::gamepad::id::SwitchJoyconLeftID;

RT_REGISTER(SwitchJoyconLeftID, "zazovu.input.gamepad.id.SwitchJoyconLeftID", rt::Object) {
    ZAZOVU_RAW_ID(c, ZL);
    ZAZOVU_RAW_ID(c, DOWN);
    ZAZOVU_RAW_ID(c, RIGHT);
    ZAZOVU_RAW_ID(c, LEFT);
    ZAZOVU_RAW_ID(c, UP);
    ZAZOVU_RAW_ID(c, L);
    ZAZOVU_RAW_ID(c, MINUS);
    ZAZOVU_RAW_ID(c, LEFT_STICK_CLICK);
    ZAZOVU_RAW_ID(c, SL);
    ZAZOVU_RAW_ID(c, SR);
    ZAZOVU_RAW_ID(c, CAPTURE);
    RT_STATIC(c, LEFT_ANALOG_STICK);
}
