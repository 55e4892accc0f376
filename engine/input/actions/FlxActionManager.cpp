/*
 * Keeps an ordered list of action sets and a register that refers to them by their index in that
 * list. Adding or removing sets or actions, or activating a set, is followed by markActiveSets,
 * which hands the list to the register; update hands it the same list for evaluation. Construction
 * joins the gamepad signals, the Steam callbacks and the state switch signal, so that device
 * events are passed on through the manager's own signals and a state switch drops sets by the
 * chosen policy. destroy releases the sets and the register first and leaves the joined signals
 * last.
 */
#include "engine/input/actions/FlxActionManager.h"

#include <algorithm>

#include "engine/FlxG.h"
#include "engine/input/actions/FlxSteamController.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxDestroyUtil.h"
#include "runtime/Args.h"
#include "runtime/Json.h"
#include "runtime/Text.h"

namespace zazovu::input::actions {

namespace {
// The manager whose callbacks the Steam facade holds, so that destroy clears only its own.
const FlxActionManager* steamCallbackOwner = nullptr;

std::string lowerModelName(const rt::Ref<gamepad::FlxGamepad>& pad) { return rt::text::lowerCase(rt::enumName(pad->model)); }

// Collects action names for the export. A null action becomes a null entry, so the positions stay
// the same, and a null list gives an empty array.
template <class T>
rt::Dynamic names(const rt::List<rt::Ref<T>>& actions) {
    auto out = std::make_shared<rt::Array>();
    if (actions)
        for (auto& action : *actions) out->push_back(action ? rt::Dynamic(action->name) : rt::Dynamic());
    return rt::Dynamic(out);
}
}  // namespace

// The manager's own signals are made before it joins those of others, so a handler called later
// has something to dispatch on.
void FlxActionManager::construct() {
    resetOnStateSwitch = ResetPolicy::DEFAULT_SET_ONLY;
    defaultSet = nullptr;
    sets = rt::newList<rt::Ref<FlxActionSet>>();
    _register = rt::make<ActionSetRegister>();
    deviceConnected = rt::make<DeviceSignal>();
    deviceDisconnected = rt::make<DeviceSignal>();
    inputsChanged = rt::make<ChangeSignal>();

    auto me = self<FlxActionManager>();
    // Weak listeners: the signals must not keep a manager alive, and destroy removes them.
    if (auto& pads = FlxG::gamepads) {
        pads->deviceConnected->add(gamepad::FlxGamepadManager::Signal::ListenerType::bindWeak(me, &FlxActionManager::onDeviceConnected));
        pads->deviceDisconnected->add(
            gamepad::FlxGamepadManager::Signal::ListenerType::bindWeak(me, &FlxActionManager::onDeviceDisconnected));
        // Remembers which gamepad manager was joined, since FlxG::gamepads may hold another one by
        // the time the listeners are removed.
        joinedGamepads_ = pads;
    }
    // The Steam callbacks are static and outlive any one manager, so they capture a weak reference
    // and do nothing once it has expired.
    rt::WeakRef<FlxActionManager> weak = me;
    FlxSteamController::onControllerConnect = [weak] {
        if (auto manager = weak.lock()) manager->updateSteamControllers();
    };
    FlxSteamController::onOriginUpdate = [weak] {
        if (auto manager = weak.lock()) manager->updateSteamOrigins();
    };
    // Each callback has a single slot, so the manager constructed last takes both over. If A is
    // constructed and then B, the owner is B, and destroying A leaves B's callbacks in place.
    steamCallbackOwner = this;
    if (FlxG::signals && FlxG::signals->preStateSwitch) {
        FlxG::signals->preStateSwitch->add(util::FlxSignal::ListenerType::bindWeak(me, &FlxActionManager::onStateSwitched));
        joinedStateSwitch_ = FlxG::signals->preStateSwitch;
    }
    joined_ = true;
}

// The joined flag is cleared first, so a second destroy finds nothing left to remove.
void FlxActionManager::leaveSignals() {
    if (!joined_) return;
    joined_ = false;
    auto me = self<FlxActionManager>();
    // Works on the signals that were joined, not on what FlxG holds now; if their owner is already
    // gone, there is nothing to remove.
    if (auto pads = joinedGamepads_.lock()) {
        if (pads->deviceConnected)
            pads->deviceConnected->remove(
                gamepad::FlxGamepadManager::Signal::ListenerType::bindWeak(me, &FlxActionManager::onDeviceConnected));
        if (pads->deviceDisconnected)
            pads->deviceDisconnected->remove(
                gamepad::FlxGamepadManager::Signal::ListenerType::bindWeak(me, &FlxActionManager::onDeviceDisconnected));
    }
    if (auto signal = joinedStateSwitch_.lock())
        signal->remove(util::FlxSignal::ListenerType::bindWeak(me, &FlxActionManager::onStateSwitched));
    if (steamCallbackOwner == this) {
        FlxSteamController::onControllerConnect = nullptr;
        FlxSteamController::onOriginUpdate = nullptr;
        steamCallbackOwner = nullptr;
    }
}

// Does nothing once destroy has let the register go, which lets the other methods call it without
// a test of their own.
void FlxActionManager::markActiveSets() {
    if (_register) _register->markActiveSets(sets);
}

// Returns the index of the new set, or -1 if it was refused. With two sets held, a third gets
// index 2, and adding that same set again gives -1. Only the same object counts as a duplicate;
// two sets may share a name.
rt::Int FlxActionManager::addSet(const rt::Ref<FlxActionSet>& set) {
    // A null set is refused: the list never holds null.
    if (!set || !sets || std::find(sets->begin(), sets->end(), set) != sets->end()) return -1;
    sets->push_back(set);
    markActiveSets();
    return static_cast<rt::Int>(sets->size()) - 1;
}

// Later sets move down by one: removing A from A, B, C leaves B at 0 and C at 1, so an index
// obtained earlier has to be looked up again.
bool FlxActionManager::removeSet(const rt::Ref<FlxActionSet>& set, bool destroy) {
    if (!sets) return false;
    auto found = std::find(sets->begin(), sets->end(), set);
    if (found == sets->end() || !set) return false;
    sets->erase(found);
    // The set is out of the list before it is destroyed, so the marking that follows never meets a
    // destroyed set.
    if (destroy) util::FlxDestroyUtil::destroy(set);
    markActiveSets();
    return true;
}

// Gives null for an index outside the list, which lets callers pass -1 for no set without testing
// it first.
rt::Ref<FlxActionSet> FlxActionManager::getSet(rt::Int index) {
    if (!sets || index < 0 || index >= static_cast<rt::Int>(sets->size())) return nullptr;
    return (*sets)[static_cast<size_t>(index)];
}

// With several sets of the same name the first one wins; -1 means that none matched.
rt::Int FlxActionManager::getSetIndex(const std::string& name) {
    if (!sets) return -1;
    for (size_t i = 0; i < sets->size(); ++i)
        if ((*sets)[i] && (*sets)[i]->name == name) return static_cast<rt::Int>(i);
    return -1;
}

// An empty result can mean either a bad index or a set whose name is empty.
std::string FlxActionManager::getSetName(rt::Int index) {
    auto set = getSet(index);
    return set ? set->name : std::string();
}

rt::Int FlxActionManager::get_numSets() { return sets ? static_cast<rt::Int>(sets->size()) : 0; }

bool FlxActionManager::addAction(const rt::Ref<FlxAction>& action, rt::Int actionSet) {
    if (!sets) sets = rt::newList<rt::Ref<FlxActionSet>>();
    // This holds for a new manager and again after the list has been emptied, for instance by a
    // state switch. The set is added before it is activated because the register needs its index,
    // and it is marked again because the marking inside addSet ran before the activation.
    if (sets->empty()) {
        defaultSet = rt::make<FlxActionSet>("default");
        rt::Int index = addSet(defaultSet);
        if (_register) _register->activate(index, FlxInputDevice::ALL, FlxInputDeviceID::ALL);
        markActiveSets();
    }
    bool result = false;
    // The index is tested after the default set was made: on an empty manager, index 0 reaches
    // that set, while index 2 returns false and still leaves the default set in the list.
    if (actionSet >= 0 && actionSet < static_cast<rt::Int>(sets->size())) result = (*sets)[static_cast<size_t>(actionSet)]->add(action);
    markActiveSets();
    return result;
}

// One refusal does not stop the rest: the other actions are still added and the result is false. A
// null or empty list gives true.
bool FlxActionManager::addActions(const rt::List<rt::Ref<FlxAction>>& actions, rt::Int actionSet) {
    bool all = true;
    if (actions)
        for (auto& action : *actions)
            if (!addAction(action, actionSet)) all = false;
    return all;
}

bool FlxActionManager::removeAction(const rt::Ref<FlxAction>& action, rt::Int actionSet) {
    bool result = false;
    if (auto set = getSet(actionSet)) result = set->remove(action);
    markActiveSets();
    return result;
}

void FlxActionManager::activateSet(rt::Int actionSet, FlxInputDevice device, rt::Int deviceID) {
    if (_register) _register->activate(actionSet, device, deviceID);
    markActiveSets();
}

// Deactivating is an activation for the device NONE, so the register handles both in one method.
void FlxActionManager::deactivateSet(rt::Int actionSet, rt::Int deviceID) {
    if (_register) _register->activate(actionSet, FlxInputDevice::NONE, deviceID);
    markActiveSets();
}

// Finds the register's index for the device and turns it into a set. The result is null when there
// is no register, no entry, or an entry of -1.
rt::Ref<FlxActionSet> FlxActionManager::getSetActivatedForDevice(FlxInputDevice device, rt::Int deviceID) {
    if (!_register) return nullptr;
    auto& r = *_register;
    // Reads a per-device list with a bounds test; an id of -1, as passed when there is no gamepad
    // manager, gives no entry.
    auto entry = [](const rt::List<rt::Int>& list, rt::Int id) -> std::optional<rt::Int> {
        if (!list || id < 0 || id >= static_cast<rt::Int>(list->size())) return std::nullopt;
        return (*list)[static_cast<size_t>(id)];
    };
    std::optional<rt::Int> index;
    switch (device) {
        case FlxInputDevice::MOUSE:
            index = r.mouseSet;
            break;
        case FlxInputDevice::KEYBOARD:
            index = r.keyboardSet;
            break;
        case FlxInputDevice::GAMEPAD:
            if (deviceID == FlxInputDeviceID::NONE) return nullptr;
            if (deviceID == FlxInputDeviceID::FIRST_ACTIVE)
                index = entry(r.gamepadSets, FlxG::gamepads ? FlxG::gamepads->getFirstActiveGamepadID() : -1);
            else if (deviceID == FlxInputDeviceID::ALL)
                index = r.gamepadAllSet;
            else if (r.gamepadAllSet != -1)
                index = r.gamepadAllSet;
            else
                index = entry(r.gamepadSets, deviceID);
            break;
        case FlxInputDevice::STEAM_CONTROLLER:
            if (deviceID == FlxInputDeviceID::NONE) return nullptr;
            // Follows the same precedence as a fixed pad: the set for all controllers wins, and a
            // controller's own entry counts only while that is -1.
            if (deviceID == FlxInputDeviceID::ALL || r.steamControllerAllSet != -1)
                index = r.steamControllerAllSet;
            else
                index = entry(r.steamControllerSets, deviceID);
            break;
        case FlxInputDevice::ALL:
            if (deviceID == FlxInputDeviceID::ALL) index = r.gamepadAllSet;
            break;
        default:
            break;
    }
    return index ? getSet(*index) : nullptr;
}

// Appends to the sets already held instead of replacing them, and gives both callbacks to each set
// it builds. Returns how many sets were added: three entries of which one has no name give 2. Null
// data, or data without an actionSets array, gives 0.
rt::Int FlxActionManager::initFromJson(const rt::Dynamic& data, FlxActionDigital::Callback digitalCallback,
                                       FlxActionAnalog::Callback analogCallback) {
    if (data.isNull()) return 0;
    auto entries = data.field("actionSets").arr();
    if (!entries) return 0;
    rt::Int count = 0;
    for (auto& entry : *entries) {
        // An entry without a name makes no set; it is skipped and not counted.
        if (addSet(FlxActionSet::fromJson(entry, digitalCallback, analogCallback)) != -1) ++count;
    }
    markActiveSets();
    return count;
}

// Writes the same actionSets key that initFromJson reads. Only the names of sets and actions go
// out, so activations, triggers and callbacks have to be set up again after a load.
std::string FlxActionManager::exportToJson() {
    auto list = std::make_shared<rt::Array>();
    if (sets)
        for (auto& set : *sets) {
            if (!set) continue;
            list->push_back(rt::Dynamic::record(
                {{"name", set->name}, {"analogActions", names(set->analogActions)}, {"digitalActions", names(set->digitalActions)}}));
        }
    return rt::Json::stringify(rt::Dynamic::record({{"actionSets", rt::Dynamic(list)}}), {}, "\t");
}

void FlxActionManager::update() {
    if (_register) _register->update(sets);
}

// Handlers may still be called until leaveSignals has run, so the list and register are set to
// null and those handlers test for it.
void FlxActionManager::destroy() {
    util::FlxDestroyUtil::destroyArray(sets);
    sets = nullptr;
    _register = util::FlxDestroyUtil::destroy(_register);
    // A destroyed manager must not be reached through the signals it joined.
    leaveSignals();
}

void FlxActionManager::onChange() { markActiveSets(); }

// Passed on for any pad, whether or not a set is active for it; a disconnect is passed on more
// narrowly.
void FlxActionManager::onDeviceConnected(const rt::Ref<gamepad::FlxGamepad>& pad) {
    if (!pad || !deviceConnected) return;
    deviceConnected->dispatch(FlxInputDevice::GAMEPAD, pad->id, lowerModelName(pad));
}

void FlxActionManager::onDeviceDisconnected(const rt::Ref<gamepad::FlxGamepad>& pad) {
    if (!pad || !deviceDisconnected) return;
    // Listeners hear of a lost pad only if an active set serves it. The lookup goes by the pad's
    // id, so a set activated for all pads counts too.
    auto set = getSetActivatedForDevice(FlxInputDevice::GAMEPAD, pad->id);
    if (set && set->active) deviceDisconnected->dispatch(FlxInputDevice::GAMEPAD, pad->id, lowerModelName(pad));
}

void FlxActionManager::onStateSwitched() {
    switch (resetOnStateSwitch) {
        case ResetPolicy::NONE:
            // Returns before the reset at the end, so this policy keeps defaultSet along with the
            // list.
            return;
        case ResetPolicy::ALL_SETS:
            // Each set is taken out and the rest marked again one at a time, so the register is
            // never handed a list that holds a destroyed set. The list is tested anew on each
            // pass.
            while (sets && !sets->empty()) {
                auto set = sets->front();
                sets->erase(sets->begin());
                util::FlxDestroyUtil::destroy(set);
                markActiveSets();
            }
            break;
        case ResetPolicy::DEFAULT_SET_ONLY:
            if (defaultSet && sets) {
                // A default set that was already removed from the list is not destroyed here; only
                // the reference to it is dropped below.
                auto found = std::find(sets->begin(), sets->end(), defaultSet);
                if (found != sets->end()) {
                    sets->erase(found);
                    util::FlxDestroyUtil::destroy(defaultSet);
                    markActiveSets();
                }
            }
            break;
    }
    // The old default set is forgotten, and addAction makes a new one only once the list is empty.
    // If a set named menu survives the switch, the list is not empty and no default set is made.
    defaultSet = nullptr;
}

void FlxActionManager::onSteamConnected(rt::Int handle) {
    if (!_register) return;
    // Without a set for all controllers, the controller's own entry is activated again if its set
    // is active. Otherwise the set for all controllers is activated again for all of them.
    if (_register->steamControllerAllSet == -1) {
        auto set = getSetActivatedForDevice(FlxInputDevice::STEAM_CONTROLLER, handle);
        if (set && set->active) {
            _register->activate(getSetIndex(set->name), FlxInputDevice::STEAM_CONTROLLER, handle);
            markActiveSets();
        }
    } else {
        _register->activate(_register->steamControllerAllSet, FlxInputDevice::STEAM_CONTROLLER, FlxInputDeviceID::ALL);
        markActiveSets();
    }
    // Sent after the activation, so listeners already see the new state of the register. The model
    // name is empty for a Steam controller.
    if (deviceConnected) deviceConnected->dispatch(FlxInputDevice::STEAM_CONTROLLER, handle, "");
}

void FlxActionManager::onSteamDisconnected(rt::Int handle) {
    // A negative handle names no single controller and is ignored.
    if (handle < 0 || !deviceDisconnected) return;
    auto set = getSetActivatedForDevice(FlxInputDevice::STEAM_CONTROLLER, handle);
    if (set && set->active) deviceDisconnected->dispatch(FlxInputDevice::STEAM_CONTROLLER, handle, "");
}

}  // namespace zazovu::input::actions

using namespace zazovu::input::actions;

RT_REGISTER_ENUM(zazovu::input::actions::ResetPolicy)

RT_REGISTER(FlxActionManager, "zazovu.input.actions.FlxActionManager", rt::Object) {
    RT_FIELD(c, sets);
    // Exposed without the underscore that the member carries because register is a reserved word
    // in C++.
    c.field("register", &FlxActionManager::_register);
    RT_FIELD(c, defaultSet);
    // Read through get_numSets, so the value is counted from the list at each access and not
    // stored.
    RT_COMPUTED_GET(c, numSets);
    RT_FIELD(c, deviceDisconnected);
    RT_FIELD(c, deviceConnected);
    RT_FIELD(c, inputsChanged);
    RT_FIELD(c, resetOnStateSwitch);
    c.method("addSet", [](FlxActionManager& m, const std::vector<rt::Dynamic>& a) {
        return rt::Dynamic(m.addSet(rt::fromDynamic<rt::Ref<FlxActionSet>>(rt::argAt(a, 0))));
    });
    RT_METHOD(c, removeSet);
    RT_METHOD(c, getSet);
    RT_METHOD(c, getSetIndex);
    RT_METHOD(c, getSetName);
    RT_METHOD(c, get_numSets);
    RT_METHOD(c, addAction);
    RT_METHOD(c, addActions);
    RT_METHOD(c, removeAction);
    RT_METHOD(c, activateSet);
    RT_METHOD(c, deactivateSet);
    RT_METHOD(c, getSetActivatedForDevice);
    RT_METHOD(c, initFromJson);
    RT_METHOD(c, exportToJson);
    RT_METHOD(c, update);
    RT_METHOD(c, destroy);
    RT_METHOD(c, reset);
    RT_METHOD(c, onFocus);
    RT_METHOD(c, onFocusLost);
    RT_METHOD(c, onChange);
    RT_METHOD(c, onDeviceConnected);
    RT_METHOD(c, onDeviceDisconnected);
    RT_METHOD(c, onStateSwitched);
    RT_METHOD(c, onSteamConnected);
    RT_METHOD(c, onSteamDisconnected);
    RT_METHOD(c, updateSteamControllers);
    RT_METHOD(c, updateSteamOrigins);
}
