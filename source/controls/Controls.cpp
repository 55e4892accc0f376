/*
 * Maps game controls to input actions and binds keys and gamepad buttons to them. A direction is
 * three actions (held, pressed, released) and the other controls are one; forEachBound holds that
 * mapping, and binding and unbinding both go through it. construct creates the actions, indexes
 * them by name and then loads the bindings from KeyBinds. Removal filters an action's inputs by
 * device, pad or code, while copyFrom shares input objects between two sets, matching their
 * actions by name.
 */
#include "source/controls/Controls.h"

#include <algorithm>
#include <cctype>

#include "engine/FlxG.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/actions/FlxActionManager.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "runtime/Failure.h"
#include "runtime/Text.h"
#include "source/controls/KeyBinds.h"

using zazovu::FlxG;
using zazovu::input::FlxInputState;
using zazovu::input::actions::FlxInputDevice;
using zazovu::input::gamepad::FlxGamepadInputID;
using zazovu::input::keyboard::FlxKey;

namespace {
constexpr rt::Int HELD = FlxInputState::PRESSED;
constexpr rt::Int PRESS = FlxInputState::JUST_PRESSED;
constexpr rt::Int RELEASE = FlxInputState::JUST_RELEASED;

bool listed(const std::vector<rt::Int>& ids, rt::Int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
}  // namespace

// The order matters: actions are made, then added to the set, then indexed from the set's own
// list, and the bindings come last because they are written into those actions.
void Controls::construct(const std::string& name, KeyboardScheme scheme) {
    keyboardScheme = KeyboardScheme::none();
    gamepadsAdded = rt::newList<rt::Int>();
    byName.clear();
    // These names are the keys for checkByName and the way copyFrom pairs the actions of two sets.
    auto make = [](const char* actionName) { return rt::make<Action>(std::string(actionName)); };
    _up = make("up");
    _left = make("left");
    _right = make("right");
    _down = make("down");
    _upP = make("up-press");
    _leftP = make("left-press");
    _rightP = make("right-press");
    _downP = make("down-press");
    _upR = make("up-release");
    _leftR = make("left-release");
    _rightR = make("right-release");
    _downR = make("down-release");
    _accept = make("accept");
    _back = make("back");
    _pause = make("pause");
    _reset = make("reset");
    _cheat = make("cheat");
    FlxActionSet::construct(name);
    for (auto& action :
         {_up, _left, _right, _down, _upP, _leftP, _rightP, _downP, _upR, _leftR, _rightR, _downR, _accept, _back, _pause, _reset, _cheat})
        add(action);
    for (auto& action : *digitalActions) byName[action->name] = action;
    setKeyboardScheme(scheme, false);
}

// Uses find, so an unknown name gives false and does not leave a null entry in the map.
bool Controls::checkByName(const std::string& name) {
    auto found = byName.find(name);
    return found != byName.end() && found->second->check();
}

// Asks the keyboard inputs directly, so a gamepad button bound to the same action does not count.
// Destroyed inputs are skipped.
bool Controls::keysFire(const ActionRef& action) {
    if (!action || !action->inputs) return false;
    for (auto& input : *action->inputs)
        if (input && !input->destroyed && input->device == FlxInputDevice::KEYBOARD && input->check(action)) return true;
    return false;
}

void Controls::update() { FlxActionSet::update(); }

void Controls::addKeys(const ActionRef& action, const std::vector<rt::Int>& keys, rt::Int state) {
    for (rt::Int key : keys) action->addKey(key, state);
}

void Controls::addButtons(const ActionRef& action, const std::vector<rt::Int>& buttons, rt::Int state, rt::Int id) {
    for (rt::Int button : buttons) action->addGamepad(button, state, id);
}

// Walks from the back so that a removal does not shift the entries still to be visited. The size
// is tested again on each step in case a removal shortened the list by more than one. The false
// leaves the removed input undestroyed, which matters because copyFrom can put the same object
// into another set.
void Controls::removeInputsWhere(const ActionRef& action, const std::function<bool(const rt::Ref<Input>&)>& test) {
    if (!action || !action->inputs) return;
    for (rt::Int i = static_cast<rt::Int>(action->inputs->size()) - 1; i >= 0; --i) {
        if (i >= static_cast<rt::Int>(action->inputs->size())) continue;
        auto input = (*action->inputs)[static_cast<size_t>(i)];
        if (input && test(input)) action->remove(input, false);
    }
}

// Matches the key code alone, whatever state the input was bound with.
void Controls::removeKeys(const ActionRef& action, const std::vector<rt::Int>& keys) {
    removeInputsWhere(
        action, [&](const rt::Ref<Input>& input) { return input->device == FlxInputDevice::KEYBOARD && listed(keys, input->inputID); });
}

void Controls::removeButtons(const ActionRef& action, rt::Int gamepadID, const std::vector<rt::Int>& buttons) {
    removeInputsWhere(action, [&](const rt::Ref<Input>& input) { return isGamepad(input, gamepadID) && listed(buttons, input->inputID); });
}

bool Controls::isDevice(const rt::Ref<Input>& input, Device device) {
    if (device.kind == Device::Kind::Keys) return input->device == FlxInputDevice::KEYBOARD;
    return isGamepad(input, device.id);
}

// A deviceID of -1 stands for any pad. It works one way: an input that is itself bound with -1 is
// not matched by a request for pad 0.
bool Controls::isGamepad(const rt::Ref<Input>& input, rt::Int deviceID) {
    return input->device == FlxInputDevice::GAMEPAD && (deviceID == -1 || deviceID == input->deviceID);
}

// Registers an action manager with the engine's inputs. It has to run once FlxG::inputs exists;
// before that, the manager is simply dropped.
void Controls::init() {
    auto manager = rt::make<zazovu::input::actions::FlxActionManager>();
    if (FlxG::inputs) FlxG::inputs->add(manager);
}

// A new control needs a case here and in getActionFromControl. Without one here, binding it
// silently does nothing.
void Controls::forEachBound(Control control, const std::function<void(const ActionRef&, rt::Int)>& func) {
    switch (control) {
        case Control::UP:
            func(_up, HELD);
            func(_upP, PRESS);
            func(_upR, RELEASE);
            break;
        case Control::LEFT:
            func(_left, HELD);
            func(_leftP, PRESS);
            func(_leftR, RELEASE);
            break;
        case Control::RIGHT:
            func(_right, HELD);
            func(_rightP, PRESS);
            func(_rightR, RELEASE);
            break;
        case Control::DOWN:
            func(_down, HELD);
            func(_downP, PRESS);
            func(_downR, RELEASE);
            break;
        // From here on the controls have a press action alone, so holding the key down fires once.
        case Control::ACCEPT:
            func(_accept, PRESS);
            break;
        case Control::BACK:
            func(_back, PRESS);
            break;
        case Control::PAUSE:
            func(_pause, PRESS);
            break;
        case Control::RESET:
            func(_reset, PRESS);
            break;
        case Control::CHEAT:
            func(_cheat, PRESS);
            break;
    }
}

// Gives the held action for a direction. Its inputs carry the same codes as the press and release
// actions, so listing them shows each key once and not three times.
Controls::ActionRef Controls::getActionFromControl(Control control) {
    switch (control) {
        case Control::UP:
            return _up;
        case Control::LEFT:
            return _left;
        case Control::RIGHT:
            return _right;
        case Control::DOWN:
            return _down;
        case Control::RESET:
            return _reset;
        case Control::ACCEPT:
            return _accept;
        case Control::BACK:
            return _back;
        case Control::PAUSE:
            return _pause;
        case Control::CHEAT:
            return _cheat;
    }
    return nullptr;
}

// Binding one key to UP creates three inputs, one for each of its actions, each with its own
// state. The captured references are fine because forEachBound calls the function before it
// returns.
void Controls::bindKeys(Control control, const std::vector<rt::Int>& keys) {
    forEachBound(control, [&](const ActionRef& action, rt::Int state) { addKeys(action, keys, state); });
}

// Takes the keys out of all the actions of the control, so no release or press input is left
// behind.
void Controls::unbindKeys(Control control, const std::vector<rt::Int>& keys) {
    forEachBound(control, [&](const ActionRef& action, rt::Int) { removeKeys(action, keys); });
}

void Controls::bindButtons(Control control, rt::Int id, const std::vector<rt::Int>& buttons) {
    forEachBound(control, [&](const ActionRef& action, rt::Int state) { addButtons(action, buttons, state, id); });
}

// A gamepadID of -1 unbinds the buttons from all pads, as isGamepad defines it.
void Controls::unbindButtons(Control control, rt::Int gamepadID, const std::vector<rt::Int>& buttons) {
    forEachBound(control, [&](const ActionRef& action, rt::Int) { removeButtons(action, gamepadID, buttons); });
}

// Either side may be absent: no toRemove just adds, no toAdd just removes. Equal values, two
// absent ones included, change nothing. The new binding goes to the end of the inputs, so swapping
// the first one also changes the name that getDialogueName shows.
void Controls::replaceBinding(Control control, Device device, std::optional<rt::Int> toAdd, std::optional<rt::Int> toRemove) {
    if (toAdd == toRemove) return;
    if (device.kind == Device::Kind::Keys) {
        if (toRemove) unbindKeys(control, {*toRemove});
        if (toAdd) bindKeys(control, {*toAdd});
    } else {
        if (toRemove) unbindButtons(control, device.id, {*toRemove});
        if (toAdd) bindButtons(control, device.id, {*toAdd});
    }
}

// Appends to the list it is given without clearing it, so the results of several calls can be
// gathered; null starts a new list.
rt::List<rt::Int> Controls::getInputsFor(Control control, Device device, rt::List<rt::Int> list) {
    if (!list) list = rt::newList<rt::Int>();
    auto action = getActionFromControl(control);
    if (action && action->inputs)
        for (auto& input : *action->inputs) {
            // The pad number has to be equal here; -1 is not a wildcard as it is in isGamepad.
            bool matches = device.kind == Device::Kind::Keys ? input->device == FlxInputDevice::KEYBOARD : input->deviceID == device.id;
            if (matches) list->push_back(input->inputID);
        }
    return list;
}

std::string Controls::getDialogueName(const ActionRef& action) {
    // An action without inputs (or a destroyed one) has no name to show; say so rather than read past the list.
    if (!action || !action->inputs || action->inputs->empty())
        rt::fail("no input bound to " + (action ? action->name : std::string("null")));
    // The first input decides the name, so the order of binding shows in the text: a key appears
    // in square brackets, a button in round ones.
    auto input = action->inputs->front();
    switch (input->device) {
        case FlxInputDevice::KEYBOARD:
            return "[" + FlxKey::toString(input->inputID).value_or("null") + "]";
        case FlxInputDevice::GAMEPAD:
            return "(" + FlxGamepadInputID::toString(input->inputID).value_or("null") + ")";
        default:
            rt::fail("unhandled device: " + rt::enumName(input->device));
    }
}

// Case does not matter: "accept" becomes ACCEPT, which with the bindings of loadKeyBinds reads
// "(A)". An unknown token is a failure and not an empty name.
std::string Controls::getDialogueNameFromToken(const std::string& token) {
    std::string upper = rt::text::upperCase(token);
    static const std::map<std::string, Control> controls = {{"UP", Control::UP},     {"LEFT", Control::LEFT},   {"RIGHT", Control::RIGHT},
                                                            {"DOWN", Control::DOWN}, {"RESET", Control::RESET}, {"ACCEPT", Control::ACCEPT},
                                                            {"BACK", Control::BACK}, {"PAUSE", Control::PAUSE}, {"CHEAT", Control::CHEAT}};
    auto found = controls.find(upper);
    if (found == controls.end()) rt::fail("Unknown control: " + token);
    return getDialogueName(getActionFromControl(found->second));
}

// The id is taken out before it is appended, so it stays listed once and moves to the end.
void Controls::addGamepad(rt::Int id, const ButtonMap& buttonMap) {
    auto found = std::find(gamepadsAdded->begin(), gamepadsAdded->end(), id);
    if (found != gamepadsAdded->end()) gamepadsAdded->erase(found);
    gamepadsAdded->push_back(id);
    for (auto& [control, buttons] : buttonMap) bindButtons(control, id, buttons);
}

// Appends without searching, so the id should not be listed yet: removeGamepad erases a single
// occurrence.
void Controls::addGamepadLiteral(rt::Int id, const ButtonMap& buttonMap) {
    gamepadsAdded->push_back(id);
    for (auto& [control, buttons] : buttonMap) bindButtons(control, id, buttons);
}

// A fixed layout that ignores the saved lanes: each direction answers to the D-pad and the left
// stick. It binds RESET to a button, which loadKeyBinds does not, and leaves CHEAT without one.
void Controls::addDefaultGamepad(rt::Int id) {
    using ID = FlxGamepadInputID;
    gamepadsAdded->push_back(id);
    bindButtons(Control::ACCEPT, id, {ID::A});
    bindButtons(Control::BACK, id, {ID::B});
    bindButtons(Control::UP, id, {ID::DPAD_UP, ID::LEFT_STICK_DIGITAL_UP});
    bindButtons(Control::DOWN, id, {ID::DPAD_DOWN, ID::LEFT_STICK_DIGITAL_DOWN});
    bindButtons(Control::LEFT, id, {ID::DPAD_LEFT, ID::LEFT_STICK_DIGITAL_LEFT});
    bindButtons(Control::RIGHT, id, {ID::DPAD_RIGHT, ID::LEFT_STICK_DIGITAL_RIGHT});
    bindButtons(Control::PAUSE, id, {ID::START});
    bindButtons(Control::RESET, id, {ID::Y});
}

// Scans all the actions of the set, since the buttons may have come from any map. The inputs go
// first, then the id; an id that is not listed is no error.
void Controls::removeGamepad(rt::Int deviceID) {
    for (auto& action : *digitalActions) removeInputsWhere(action, [&](const rt::Ref<Input>& input) { return isGamepad(input, deviceID); });
    auto found = std::find(gamepadsAdded->begin(), gamepadsAdded->end(), deviceID);
    if (found != gamepadsAdded->end()) gamepadsAdded->erase(found);
}

void Controls::removeKeyboard() {
    for (auto& action : *digitalActions)
        removeInputsWhere(action, [](const rt::Ref<Input>& input) { return input->device == FlxInputDevice::KEYBOARD; });
}

void Controls::removeDevice(Device device) {
    if (device.kind == Device::Kind::Keys)
        setKeyboardScheme(KeyboardScheme::none());
    else
        removeGamepad(device.id);
}

// Without a device everything is copied; with one, just its inputs. Actions are paired by name,
// and a name this set lacks is skipped. The input objects themselves are shared, not cloned.
void Controls::copyFrom(const rt::Ref<Controls>& controls, std::optional<Device> device) {
    for (auto& [name, action] : controls->byName) {
        auto mine = byName.find(name);
        if (mine == byName.end() || !action->inputs) continue;
        for (auto& input : *action->inputs)
            if (!device || isDevice(input, *device))
                mine->second->add(std::static_pointer_cast<zazovu::input::actions::FlxActionInputDigital>(input));
    }
    // A full copy adds the pad ids that are missing here, so none appears twice on its account.
    if (!device) {
        for (rt::Int id : *controls->gamepadsAdded)
            if (std::find(gamepadsAdded->begin(), gamepadsAdded->end(), id) == gamepadsAdded->end()) gamepadsAdded->push_back(id);
        mergeKeyboardScheme(controls->keyboardScheme);
    } else if (device->kind == Device::Kind::Gamepad) {
        gamepadsAdded->push_back(device->id);
    } else {
        mergeKeyboardScheme(controls->keyboardScheme);
    }
}

void Controls::copyTo(const rt::Ref<Controls>& controls, std::optional<Device> device) { controls->copyFrom(self<Controls>(), device); }

// An empty scheme changes nothing, and a set without a scheme takes over the other's. Two schemes
// together become custom, since the keys are then a mixture; they are not compared, so even equal
// ones do.
void Controls::mergeKeyboardScheme(KeyboardScheme scheme) {
    if (scheme.kind == KeyboardScheme::Kind::None) return;
    keyboardScheme = keyboardScheme.kind == KeyboardScheme::Kind::None ? scheme : KeyboardScheme::custom();
}

// Whichever scheme is passed, the bindings come from KeyBinds.
void Controls::setKeyboardScheme(KeyboardScheme, bool) { loadKeyBinds(); }

// Clears the old bindings before adding the new ones, so it can run again after the settings
// change without stacking old keys under new ones.
void Controls::loadKeyBinds() {
    using ID = FlxGamepadInputID;
    removeKeyboard();
    if (!gamepadsAdded->empty()) removeGamepad();
    // Runs before the lanes are read, so that the bindings below use what it leaves behind.
    KeyBinds::keyCheck();
    const KeyBinds::Lanes& lanes = KeyBinds::lanes();

    // Pad 0's buttons first, so that an action's first input (its dialogue name) is a button.
    addGamepad(0, {{Control::UP, {lanes.buttons[2]}},
                   {Control::LEFT, {lanes.buttons[0]}},
                   {Control::DOWN, {lanes.buttons[1]}},
                   {Control::RIGHT, {lanes.buttons[3]}},
                   {Control::ACCEPT, {ID::A}},
                   {Control::BACK, {ID::B}},
                   {Control::PAUSE, {ID::START}}});

    // The lanes are numbered left 0, down 1, up 2, right 3, for keys and buttons alike. The arrow
    // keys are bound next to the chosen ones, so the directions keep working whatever was saved.
    bindKeys(Control::UP, {lanes.keys[2], FlxKey::UP});
    bindKeys(Control::DOWN, {lanes.keys[1], FlxKey::DOWN});
    bindKeys(Control::LEFT, {lanes.keys[0], FlxKey::LEFT});
    bindKeys(Control::RIGHT, {lanes.keys[3], FlxKey::RIGHT});
    bindKeys(Control::ACCEPT, {FlxKey::Z, FlxKey::SPACE, FlxKey::ENTER});
    bindKeys(Control::BACK, {FlxKey::BACKSPACE, FlxKey::ESCAPE});
    // ENTER is also an accept key and ESCAPE a back key. One press fires both actions, so code
    // that polls both has to decide which comes first.
    bindKeys(Control::PAUSE, {FlxKey::P, FlxKey::ENTER, FlxKey::ESCAPE});
    // The one key here that is read from the save by name; no second key backs it up.
    bindKeys(Control::RESET, {KeyBinds::savedCode("killBind")});
}
