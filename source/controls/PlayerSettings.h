#pragma once
// The players: one control scheme each, player one made at the game's set-up and bound to the
// connected gamepads.
#include "engine/util/FlxTypedSignal.h"
#include "runtime/Reflect.h"
#include "source/controls/Controls.h"

class PlayerSettings : public rt::Object {
    RT_CLASS(PlayerSettings)
public:
    using AvatarSignal = zazovu::util::FlxTypedSignal<void(rt::Ref<PlayerSettings>)>;

    rt::Int id = 0;
    rt::Ref<Controls> controls;

    static inline rt::Int numPlayers = 0;
    static inline rt::Int numAvatars = 0;
    static inline rt::Ref<PlayerSettings> player1;
    static inline rt::Ref<PlayerSettings> player2;
    static inline rt::Ref<AvatarSignal> onAvatarAdd;
    static inline rt::Ref<AvatarSignal> onAvatarRemove;

    // Controls named "player" + id, bound from the saved binds.
    void construct(rt::Int playerID, KeyboardScheme scheme);
    void setKeyboardScheme(KeyboardScheme scheme);

    // Makes player one when there is none, and binds the default buttons of the connected pads:
    // the first to player one, the second to player two (made when needed). Pads are taken as
    // they stand in the gamepad list, so a pad that is not at index 0 is bound by its own index.
    static void init();
    static void reset();
    // The signals exist from start-up (the entry and tests call this; it is idempotent).
    static void boot();
};
