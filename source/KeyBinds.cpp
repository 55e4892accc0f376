/*
 * Makes the shared gamepad flag reachable through reflection by name.
 */
#include "source/KeyBinds.h"

RT_REGISTER(KeyBinds, "KeyBinds", rt::Object) {
    RT_STATIC(c, gamepad);
}
