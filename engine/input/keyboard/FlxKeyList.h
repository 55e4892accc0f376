#pragma once
#include "engine/input/keyboard/FlxBaseKeyList.h"
#include "engine/input/keyboard/FlxKey.h"

namespace zazovu::input::keyboard {

// A key list with one read-only property per named key (`justPressed->get_ENTER()`), each
// answering exactly what `check` answers for that key's code.
class FlxKeyList : public FlxBaseKeyList {
    RT_CLASS(FlxKeyList)
public:
    void construct(rt::Int status = 0, const rt::Ref<FlxKeyManager>& keyManager = nullptr) {
        FlxBaseKeyList::construct(status, keyManager);
    }

#define ZAZOVU_FLX_KEY_GETTER(name, code) \
    bool get_##name() { return check(code); }
    ZAZOVU_FLX_KEYS(ZAZOVU_FLX_KEY_GETTER)
#undef ZAZOVU_FLX_KEY_GETTER
};

}  // namespace zazovu::input::keyboard
