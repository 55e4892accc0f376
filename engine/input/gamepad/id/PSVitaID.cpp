/*
 * Registers the PS Vita raw ids for lookup by name, the numbers as read-only properties and the
 * two sticks as objects. The class has no stick click ids, so none are listed.
 */
#include "engine/input/gamepad/id/PSVitaID.h"

using zazovu::input::gamepad::id::PSVitaID;

RT_REGISTER(PSVitaID, "zazovu.input.gamepad.id.PSVitaID", rt::Object) {
    ZAZOVU_RAW_ID(c, X);
    ZAZOVU_RAW_ID(c, CIRCLE);
    ZAZOVU_RAW_ID(c, SQUARE);
    ZAZOVU_RAW_ID(c, TRIANGLE);
    ZAZOVU_RAW_ID(c, SELECT);
    ZAZOVU_RAW_ID(c, START);
    ZAZOVU_RAW_ID(c, L);
    ZAZOVU_RAW_ID(c, R);
    ZAZOVU_RAW_ID(c, DPAD_UP);
    ZAZOVU_RAW_ID(c, DPAD_DOWN);
    ZAZOVU_RAW_ID(c, DPAD_LEFT);
    ZAZOVU_RAW_ID(c, DPAD_RIGHT);
    RT_STATIC(c, LEFT_ANALOG_STICK);
    RT_STATIC(c, RIGHT_ANALOG_STICK);
}
