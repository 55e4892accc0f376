/*
 * Makes player one with its own Controls; a repeated init keeps the existing player and controls.
 */
#include "source/PlayerSettings.h"

void PlayerSettings::construct() { controls = rt::make<Controls>(); }

void PlayerSettings::init() {
    if (!player1) player1 = rt::make<PlayerSettings>();
}

RT_REGISTER(PlayerSettings, "PlayerSettings", rt::Object) {
    RT_STATIC(c, player1);
    RT_FIELD(c, controls);
    RT_STATIC_METHOD(c, init);
}
