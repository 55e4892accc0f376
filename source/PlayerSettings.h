#pragma once
#include "runtime/Reflect.h"
#include "source/Controls.h"

// A player's controls. Until the player settings proper exist there is player one only.
class PlayerSettings : public rt::Object {
    RT_CLASS(PlayerSettings)
public:
    static inline rt::Ref<PlayerSettings> player1;

    rt::Ref<Controls> controls;

    void construct();
    // Makes player one; run once at start-up.
    static void init();
};
