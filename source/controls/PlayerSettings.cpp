/*
 * Keeps up to two static players, each with its own Controls, and ties the connected gamepads to
 * them. init makes sure the signals exist, makes player one, then hands out the pads in the order
 * of the filled slots. reset drops both players and the count but leaves the signals in place, so
 * init can run again afterwards.
 */
#include "source/controls/PlayerSettings.h"

#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/input/gamepad/FlxGamepadManager.h"

using zazovu::FlxG;

void PlayerSettings::construct(rt::Int playerID, KeyboardScheme scheme) {
    id = playerID;
    controls = rt::make<Controls>("player" + std::to_string(playerID), scheme);
}

void PlayerSettings::setKeyboardScheme(KeyboardScheme scheme) {
    if (controls) controls->setKeyboardScheme(scheme);
}

void PlayerSettings::boot() {
    if (!onAvatarAdd) onAvatarAdd = rt::make<AvatarSignal>();
    if (!onAvatarRemove) onAvatarRemove = rt::make<AvatarSignal>();
}

void PlayerSettings::init() {
    boot();
    if (!player1) {
        player1 = rt::make<PlayerSettings>(0, KeyboardScheme::solo());
        ++numPlayers;
    }
    // The pads as they stand in the list: a slot may be empty (the only pad may sit at index 1),
    // and an empty slot is skipped rather than taken for a pad.
    std::vector<rt::Ref<zazovu::input::gamepad::FlxGamepad>> pads;
    if (FlxG::gamepads && FlxG::gamepads->_activeGamepads)
        for (auto& pad : *FlxG::gamepads->_activeGamepads)
            if (pad) pads.push_back(pad);
    // The pad's own id is bound, not its place in this vector: with an empty slot 0 and a pad in
    // slot 1, that pad is pads[0] here.
    if (!pads.empty()) player1->controls->addDefaultGamepad(pads[0]->id);
    if (pads.size() >= 2) {
        if (!player2) {
            // Player two gets no keyboard scheme and is made on the first init that finds two
            // pads; later calls reuse it, so numPlayers is not raised again.
            player2 = rt::make<PlayerSettings>(1, KeyboardScheme::none());
            ++numPlayers;
        }
        player2->controls->addDefaultGamepad(pads[1]->id);
    }
}

void PlayerSettings::reset() {
    player1 = nullptr;
    player2 = nullptr;
    numPlayers = 0;
}

RT_REGISTER(PlayerSettings, "PlayerSettings", rt::Object) {
    RT_FIELD(c, id);
    RT_FIELD(c, controls);
    RT_METHOD(c, setKeyboardScheme);
    RT_STATIC(c, numPlayers);
    RT_STATIC(c, numAvatars);
    RT_STATIC(c, player1);
    RT_STATIC(c, player2);
    RT_STATIC(c, onAvatarAdd);
    RT_STATIC(c, onAvatarRemove);
    RT_STATIC_METHOD(c, init);
    RT_STATIC_METHOD(c, reset);
}
