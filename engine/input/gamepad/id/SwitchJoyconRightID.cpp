/*
 * Registers the right Joy-Con's raw ids for lookup by name, the numbers without a setter. Its
 * single stick and that stick's click are found under the LEFT names.
 */
#include "engine/input/gamepad/id/SwitchJoyconRightID.h"

using zazovu::input::gamepad::id::SwitchJoyconRightID;

RT_REGISTER(SwitchJoyconRightID, "zazovu.input.gamepad.id.SwitchJoyconRightID", rt::Object) {
    ZAZOVU_RAW_ID(c, ZR);
    ZAZOVU_RAW_ID(c, A);
    ZAZOVU_RAW_ID(c, X);
    ZAZOVU_RAW_ID(c, B);
    ZAZOVU_RAW_ID(c, Y);
    ZAZOVU_RAW_ID(c, R);
    ZAZOVU_RAW_ID(c, HOME);
    ZAZOVU_RAW_ID(c, PLUS);
    ZAZOVU_RAW_ID(c, LEFT_STICK_CLICK);
    ZAZOVU_RAW_ID(c, SL);
    ZAZOVU_RAW_ID(c, SR);
    RT_STATIC(c, LEFT_ANALOG_STICK);
}
