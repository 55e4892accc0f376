/*
 * Registers the Logitech raw ids so that they can be looked up by name. The numbers go through
 * ZAZOVU_RAW_ID, which passes no setter and uses the constant's own identifier as the key, so
 * renaming a constant also changes its lookup name.
 */
#include "engine/input/gamepad/id/LogitechID.h"

using zazovu::input::gamepad::id::LogitechID;

RT_REGISTER(LogitechID, "zazovu.input.gamepad.id.LogitechID", rt::Object) {
    ZAZOVU_RAW_ID(c, ONE);
    ZAZOVU_RAW_ID(c, TWO);
    ZAZOVU_RAW_ID(c, THREE);
    ZAZOVU_RAW_ID(c, FOUR);
    ZAZOVU_RAW_ID(c, FIVE);
    ZAZOVU_RAW_ID(c, SIX);
    ZAZOVU_RAW_ID(c, SEVEN);
    ZAZOVU_RAW_ID(c, EIGHT);
    ZAZOVU_RAW_ID(c, NINE);
    ZAZOVU_RAW_ID(c, TEN);
    ZAZOVU_RAW_ID(c, LEFT_STICK_CLICK);
    ZAZOVU_RAW_ID(c, RIGHT_STICK_CLICK);
    ZAZOVU_RAW_ID(c, DPAD_UP);
    ZAZOVU_RAW_ID(c, DPAD_DOWN);
    ZAZOVU_RAW_ID(c, DPAD_LEFT);
    ZAZOVU_RAW_ID(c, DPAD_RIGHT);
    ZAZOVU_RAW_ID(c, LOGITECH);
    RT_STATIC(c, LEFT_ANALOG_STICK);
    RT_STATIC(c, RIGHT_ANALOG_STICK);
}
