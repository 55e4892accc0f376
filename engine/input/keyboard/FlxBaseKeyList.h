#pragma once
#include "runtime/Reflect.h"

namespace zazovu::input {
class FlxKeyManager;
}

namespace zazovu::input::keyboard {

// Answers for many keys at once whether they have one input state: `status` is the state
// asked about, `keyManager` the manager whose key inputs are read at the moment of asking.
// The manager owns its lists, so the list refers to it weakly; a list whose manager is gone
// answers false everywhere.
class FlxBaseKeyList : public rt::Object {
    RT_CLASS(FlxBaseKeyList)
public:
    rt::Int status = 0;
    rt::WeakRef<FlxKeyManager> keyManager;

    void construct(rt::Int status = 0, const rt::Ref<FlxKeyManager>& keyManager = nullptr);

    // The manager's checkStatus of the code with this list's status; ANY and NONE answer as
    // the properties of the same names.
    bool check(rt::Int keyCode);
    // Some key has the state.
    bool get_ANY();
    // No key has the state.
    bool get_NONE();
};

}  // namespace zazovu::input::keyboard
