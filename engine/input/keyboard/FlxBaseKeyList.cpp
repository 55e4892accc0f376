/*
 * Answers questions about key states by asking the key manager at the moment of the call, and
 * keeps no answer of its own. Each question first locks the weak manager reference, which also
 * keeps the manager alive until the walk is over. ANY and NONE put the IDs from the manager's
 * input array through the same checkStatus that check uses.
 */
#include "engine/input/keyboard/FlxBaseKeyList.h"

#include "engine/input/FlxKeyManager.h"

namespace zazovu::input::keyboard {

void FlxBaseKeyList::construct(rt::Int newStatus, const rt::Ref<FlxKeyManager>& manager) {
    status = newStatus;
    keyManager = manager;
}

bool FlxBaseKeyList::check(rt::Int keyCode) {
    auto manager = keyManager.lock();
    return manager && manager->checkStatus(keyCode, status);
}

// The walk reads the length afresh each step and stops at the first input with the state.
bool FlxBaseKeyList::get_ANY() {
    auto manager = keyManager.lock();
    if (!manager || !manager->_keyListArray) return false;
    auto& inputs = *manager->_keyListArray;
    for (size_t i = 0; i < inputs.size(); ++i) {
        auto& input = inputs[i];
        if (input && manager->checkStatus(input->ID, status)) return true;
    }
    return false;
}

bool FlxBaseKeyList::get_NONE() {
    auto manager = keyManager.lock();
    // With no manager or no input array there is no key that could have the state, so the answer
    // is true here, where get_ANY gives false.
    if (!manager || !manager->_keyListArray) return true;
    auto& inputs = *manager->_keyListArray;
    for (size_t i = 0; i < inputs.size(); ++i) {
        auto& input = inputs[i];
        if (input && manager->checkStatus(input->ID, status)) return false;
    }
    return true;
}

}  // namespace zazovu::input::keyboard

using zazovu::input::keyboard::FlxBaseKeyList;

RT_REGISTER(zazovu::input::keyboard::FlxBaseKeyList, "zazovu.input.keyboard.FlxBaseKeyList", rt::Object) {
    RT_COMPUTED_GET(c, ANY);
    RT_COMPUTED_GET(c, NONE);
    RT_FIELD(c, status);
    c.fieldBy(
        "keyManager", [](FlxBaseKeyList& list) { return rt::Dynamic(std::static_pointer_cast<rt::Object>(list.keyManager.lock())); },
        [](FlxBaseKeyList& list, const rt::Dynamic& value) {
            // An object that is not a FlxKeyManager casts to null, which leaves the list without a
            // manager.
            list.keyManager = std::dynamic_pointer_cast<zazovu::input::FlxKeyManager>(value.object());
        });
    RT_METHOD(c, check);
    RT_METHOD(c, get_ANY);
    RT_METHOD(c, get_NONE);
}
