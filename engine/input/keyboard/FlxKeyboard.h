#pragma once
#include <string>
#include <unordered_map>

#include "engine/input/FlxKeyManager.h"
#include "engine/system/replay/CodeValuePair.h"

namespace zazovu::input::keyboard {

// The keyboard (FlxG.keys): one input for every named key, the correction of native key
// codes, and the recording and playback of the held keys.
//
// The correction table is keyed "charCode_keyCode" and treats a character code of 0 as a
// special case (0_80 becomes F1, 0_69 is dropped). Our platform delivers the final key codes
// already, and a non-zero character code for every printable key whatever modifier is held,
// so no key it delivers matches an entry by accident (the platform's keyboard tests walk
// every key and modifier); the table stays as it is, for events made by hand.
class FlxKeyboard : public FlxKeyManager {
    RT_CLASS(FlxKeyboard)
public:
    // "charCode_keyCode" to the code to use instead.
    std::unordered_map<std::string, rt::Int> _nativeCorrection;

    void construct();

    void onKeyUp(const rt::Ref<platform::events::KeyboardEvent>& event) override;
    void onKeyDown(const rt::Ref<platform::events::KeyboardEvent>& event) override;
    rt::Int resolveKeyCode(const rt::Ref<platform::events::KeyboardEvent>& event) override;

    // The held and just-pressed keys as (code, state) pairs in input order; null when no key is down.
    rt::List<rt::Ref<system::replay::CodeValuePair>> record();
    // Sets `current` of each listed key (not `last`), without an update; unknown codes are skipped.
    void playback(const rt::List<rt::Ref<system::replay::CodeValuePair>>& record);
};

}  // namespace zazovu::input::keyboard
