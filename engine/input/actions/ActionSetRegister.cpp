/*
 * Keeps a chosen set index per input device and turns those choices into the active flags of
 * action sets. setActivate writes indexes only; no set changes until markActiveSets lowers all
 * flags and has syncDevice raise them again device by device. The list of sets is passed in on
 * each call and not stored here, so an index is checked against its size when used, not when
 * recorded. Per-device lists are indexed by device id, with -1 for a device that has no set.
 */
#include "engine/input/actions/ActionSetRegister.h"

#include "engine/FlxG.h"
#include "engine/input/actions/FlxSteamController.h"
#include "engine/input/gamepad/FlxGamepadManager.h"

namespace zazovu::input::actions {

namespace {
rt::Int setCount(const ActionSetRegister::Sets& sets) { return sets ? static_cast<rt::Int>(sets->size()) : 0; }
// Raises the flag and never lowers it. An index that is negative or past the end, or a null slot,
// is passed over, so callers can hand in stored entries unchecked.
void switchOn(const ActionSetRegister::Sets& sets, rt::Int index) {
    if (index >= 0 && index < setCount(sets))
        if (auto& set = (*sets)[static_cast<size_t>(index)]) set->active = true;
}
// Writes one device's slot, growing the list with -1 as needed: id 2 on an empty list gives [-1,
// -1, value]. The list comes by reference so that one dropped by destroy can be made anew.
void assign(rt::List<rt::Int>& list, rt::Int id, rt::Int value) {
    if (id < 0) return;
    if (!list) list = rt::newList<rt::Int>();
    if (id >= static_cast<rt::Int>(list->size())) list->resize(static_cast<size_t>(id) + 1, -1);
    (*list)[static_cast<size_t>(id)] = value;
}
}  // namespace

void ActionSetRegister::construct() {
    mouseSet = keyboardSet = gamepadAllSet = steamControllerAllSet = -1;
    FlxSteamController::init();
    gamepadSets = rt::newList<rt::Int>();
    steamControllerSets = rt::newList<rt::Int>();
}

void ActionSetRegister::setActivate(rt::Int actionSet, FlxInputDevice device, rt::Int deviceID, bool doActivate) {
    // Deactivating stores -1 whatever was there before; for the mouse and keyboard the old index
    // is not compared with actionSet.
    rt::Int value = doActivate ? actionSet : -1;
    auto perDevice = [&](rt::List<rt::Int>& list, rt::Int& allSet, rt::Int firstActive) {
        switch (deviceID) {
            // Takes the set away from every device that uses it, whatever doActivate says.
            case FlxInputDeviceID::NONE:
                clearSetFromArray(actionSet, list);
                break;
            case FlxInputDeviceID::FIRST_ACTIVE:
                assign(list, firstActive, value);
                break;  // none active: -1, nothing changes
            // Single entries are wiped as well, so that none of them comes back into force once
            // allSet returns to -1.
            case FlxInputDeviceID::ALL:
                clearSetFromArray(-1, list);
                allSet = value;
                break;
            // Leaves allSet alone, and syncDevice prefers allSet, so a single entry has no effect
            // while a valid set for all is in place.
            default:
                assign(list, deviceID, value);
                break;
        }
    };
    switch (device) {
        case FlxInputDevice::MOUSE:
            mouseSet = value;
            break;
        case FlxInputDevice::KEYBOARD:
            keyboardSet = value;
            break;
        case FlxInputDevice::GAMEPAD:
            perDevice(gamepadSets, gamepadAllSet,
                      deviceID == FlxInputDeviceID::FIRST_ACTIVE && FlxG::gamepads ? FlxG::gamepads->getFirstActiveGamepadID() : -1);
            break;
        case FlxInputDevice::STEAM_CONTROLLER:
            perDevice(steamControllerSets, steamControllerAllSet,
                      deviceID == FlxInputDeviceID::FIRST_ACTIVE ? FlxSteamController::getFirstActiveHandle() : -1);
            break;
        // Passes the call to mouse, keyboard and gamepads; the Steam controller entries stay as
        // they are.
        case FlxInputDevice::ALL:
            setActivate(actionSet, FlxInputDevice::MOUSE, deviceID, doActivate);
            setActivate(actionSet, FlxInputDevice::KEYBOARD, deviceID, doActivate);
            setActivate(actionSet, FlxInputDevice::GAMEPAD, deviceID, doActivate);
            break;
        case FlxInputDevice::NONE:
            setActivate(actionSet, FlxInputDevice::ALL, deviceID, false);
            break;
        default:
            break;
    }
}

// The flags must be lowered first, because the sync steps only raise them; otherwise a set no
// device uses any more would stay active.
void ActionSetRegister::markActiveSets(const Sets& sets) {
    if (sets)
        for (auto& set : *sets)
            if (set) set->active = false;
    syncDevice(FlxInputDevice::MOUSE, sets);
    syncDevice(FlxInputDevice::KEYBOARD, sets);
    syncDevice(FlxInputDevice::GAMEPAD, sets);
    syncDevice(FlxInputDevice::STEAM_CONTROLLER, sets);
}

void ActionSetRegister::syncDevice(FlxInputDevice device, const Sets& sets) {
    auto perDevice = [&](const rt::List<rt::Int>& list, rt::Int allSet) {
        // A valid set for all devices hides the single entries. With 3 sets and allSet 5 the test
        // fails and the single entries count.
        if (allSet >= 0 && allSet < setCount(sets)) {
            switchOn(sets, allSet);
            return;
        }
        if (list)
            for (rt::Int entry : *list) switchOn(sets, entry);
    };
    switch (device) {
        case FlxInputDevice::MOUSE:
            switchOn(sets, mouseSet);
            break;
        case FlxInputDevice::KEYBOARD:
            switchOn(sets, keyboardSet);
            break;
        case FlxInputDevice::GAMEPAD:
            perDevice(gamepadSets, gamepadAllSet);
            break;
        case FlxInputDevice::STEAM_CONTROLLER:
            perDevice(steamControllerSets, steamControllerAllSet);
            break;
        default:
            break;
    }
}

// The size is read again on each pass and the set is held by a local reference, so an update may
// change the list. The active flag is not tested here.
void ActionSetRegister::update(const Sets& sets) {
    if (!sets) return;
    for (size_t i = 0; i < sets->size(); ++i)
        if (auto set = (*sets)[i]) set->update();
}

// Entries are overwritten, not erased, because their position is the device id: clearing 0 from
// [0, 2, 0] gives [-1, 2, -1]. An actionSet of -1 clears every entry.
void ActionSetRegister::clearSetFromArray(rt::Int actionSet, const rt::List<rt::Int>& array) {
    if (!array) return;
    for (auto& entry : *array)
        if (actionSet == -1 || entry == actionSet) entry = -1;
}

// Two running sums, the second adding up the first, make the result depend on order: [1, 2] gives
// a=3, b=4 and 3 | 4<<8 = 1027, while [2, 1] gives 1283. Null and empty lists give 0.
rt::Int ActionSetRegister::cheapChecksum(const rt::List<rt::Int>& array) {
    if (!array) return 0;
    rt::Int a = 0, b = 0;
    for (rt::Int x : *array) {
        // C++ `%` truncates, so the remainder takes the dividend's sign.
        a = rt::num::add(a, x) % 255;
        b = rt::num::add(b, a) % 255;
    }
    // b can be negative, so it is shifted as an unsigned value.
    return a | static_cast<rt::Int>(static_cast<uint32_t>(b) << 8);
}

// Detaches the controller from its current set before attaching it to the new one. An actionSet of
// -1 only detaches. The stored steamControllerSets entries are not touched.
void ActionSetRegister::changeSteamControllerActionSet(rt::Int handle, rt::Int actionSet, const Sets& sets) {
    rt::Int current = FlxSteamController::getCurrentActionSet(handle);
    if (actionSet == current || !sets) return;
    if (current != -1 && current < setCount(sets)) (*sets)[static_cast<size_t>(current)]->attachSteamController(handle, false);
    if (actionSet >= 0 && actionSet < setCount(sets)) (*sets)[static_cast<size_t>(actionSet)]->attachSteamController(handle, true);
}

// The four single indexes keep their values; the other methods accept the null lists.
void ActionSetRegister::destroy() {
    gamepadSets = nullptr;
    steamControllerSets = nullptr;
}

}  // namespace zazovu::input::actions

using namespace zazovu::input::actions;

RT_REGISTER(ActionSetRegister, "zazovu.input.actions.ActionSetRegister", rt::Object) {
    RT_FIELD(c, mouseSet);
    RT_FIELD(c, keyboardSet);
    RT_FIELD(c, gamepadAllSet);
    RT_FIELD(c, steamControllerAllSet);
    RT_FIELD(c, gamepadSets);
    RT_FIELD(c, steamControllerSets);
    RT_METHOD(c, activate);
    RT_METHOD(c, setActivate);
    RT_METHOD(c, markActiveSets);
    RT_METHOD(c, syncDevice);
    RT_METHOD(c, update);
    RT_METHOD(c, clearSetFromArray);
    // The checksum is static, so a lambda adapts it to an instance call. Without arguments it
    // converts an empty Dynamic instead of reading a[0].
    c.method("cheapChecksum", [](ActionSetRegister&, const std::vector<rt::Dynamic>& a) {
        return rt::Dynamic(ActionSetRegister::cheapChecksum(rt::fromDynamic<rt::List<rt::Int>>(a.empty() ? rt::Dynamic() : a[0])));
    });
    RT_METHOD(c, changeSteamControllerActionSet);
    RT_METHOD(c, updateSteam);
    RT_METHOD(c, updateSteamInputs);
    RT_METHOD(c, updateSteamOrigins);
    RT_METHOD(c, destroy);
}
