/*
 * Keeps one pad object for each connected device and answers input questions across the pads.
 * Device events from the shared GameInput lead through addGamepad to createByID, and through
 * removeGamepad to removeByID. _gamepads is indexed by pad id, the device's index when it was
 * added, with null where there is no pad; _activeGamepads holds the same pads by slot, a new one
 * taking the first free slot. Update, reset and the input queries walk _gamepads, while getByID
 * reads the slots.
 */
#include "engine/input/gamepad/FlxGamepadManager.h"

#include <algorithm>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/ui/GameInput.h"
#include "platform/ui/GameInputEvent.h"

namespace zazovu::input::gamepad {

using platform::ui::GameInput;
using platform::ui::GameInputDevice;
using platform::ui::GameInputEvent;

namespace {
// Used both to add and to take off the listener: destroy builds a new one that has to match the
// first by object and method, so a change to the binding belongs here and not at one of the calls.
platform::events::EventListener addedListener(FlxGamepadManager& manager) {
    return platform::events::EventListener::bindWeak(manager.self<FlxGamepadManager>(), &FlxGamepadManager::onDeviceAdded);
}
platform::events::EventListener removedListener(FlxGamepadManager& manager) {
    return platform::events::EventListener::bindWeak(manager.self<FlxGamepadManager>(), &FlxGamepadManager::onDeviceRemoved);
}
}  // namespace

void FlxGamepadManager::construct() {
    // The GameInput is static, so a later manager reuses the one already made.
    if (!_gameInput) _gameInput = rt::make<GameInput>();
    _gamepads = rt::newList<rt::Ref<FlxGamepad>>();
    _activeGamepads = rt::newList<rt::Ref<FlxGamepad>>();
    deviceConnected = rt::make<Signal>();
    deviceDisconnected = rt::make<Signal>();
    // Weakly: the listeners stay on the shared GameInput until destroy takes them off.
    _gameInput->addEventListener(GameInputEvent::DEVICE_ADDED, addedListener(*this));
    _gameInput->addEventListener(GameInputEvent::DEVICE_REMOVED, removedListener(*this));
    // Takes in the devices that are already there. The lists and signals must exist by now, since
    // addGamepad fills the lists and dispatches deviceConnected.
    for (rt::Int i = 0; i < GameInput::get_numDevices(); ++i) addGamepad(GameInput::getDeviceAt(i));
}

// Counts the pads that exist, idle ones too, unlike the getActive methods, which want a pad with
// some input.
rt::Int FlxGamepadManager::get_numActiveGamepads() const {
    rt::Int count = 0;
    if (_gamepads)
        for (auto& pad : *_gamepads)
            if (pad) ++count;
    return count;
}

// The number is a slot in _activeGamepads and can differ from the pad's id: if the first pad made
// has id 2, it sits in slot 0, so getByID(0) returns it and getByID(2) returns null.
rt::Ref<FlxGamepad> FlxGamepadManager::getByID(rt::Int GamepadID) const {
    if (!_activeGamepads || GamepadID < 0 || GamepadID >= static_cast<rt::Int>(_activeGamepads->size())) return nullptr;
    return (*_activeGamepads)[static_cast<size_t>(GamepadID)];
}

// If the id already has a pad, that pad is returned as it is and Model is ignored.
rt::Ref<FlxGamepad> FlxGamepadManager::createByID(rt::Int GamepadID, std::optional<FlxGamepadModel> Model) {
    if (!_gamepads || GamepadID < 0) return nullptr;
    rt::Ref<FlxGamepad> pad = GamepadID < static_cast<rt::Int>(_gamepads->size()) ? (*_gamepads)[static_cast<size_t>(GamepadID)] : nullptr;
    if (!pad) {
        pad = rt::make<FlxGamepad>(GamepadID, this, Model);
        // The new entries are null: id 2 on an empty list grows it to three, with 0 and 1 left
        // empty.
        if (GamepadID >= static_cast<rt::Int>(_gamepads->size())) _gamepads->resize(static_cast<size_t>(GamepadID) + 1);
        (*_gamepads)[static_cast<size_t>(GamepadID)] = pad;
        // Filling the first hole keeps the other pads in their slots: with [null, B], the new pad
        // goes to slot 0 and B stays at 1.
        auto hole = std::find(_activeGamepads->begin(), _activeGamepads->end(), nullptr);
        if (hole != _activeGamepads->end())
            *hole = pad;
        else
            _activeGamepads->push_back(pad);
    }
    // lastActive follows each call, even one that found an existing pad, while firstActive changes
    // only when it is empty. Once its pad is removed, firstActive stays null until the next call
    // here.
    lastActive = pad;
    if (!firstActive) firstActive = pad;
    return pad;
}

void FlxGamepadManager::removeByID(rt::Int GamepadID) {
    rt::Ref<FlxGamepad> pad;
    if (_gamepads && GamepadID >= 0 && GamepadID < static_cast<rt::Int>(_gamepads->size()))
        pad = (*_gamepads)[static_cast<size_t>(GamepadID)];
    // An id without a pad skips all this, and the comparisons at the end then only set a null to
    // null.
    if (pad) {
        (*_gamepads)[static_cast<size_t>(GamepadID)] = nullptr;
        // The slot is emptied and not erased, because erasing would shift the later pads and
        // change what getByID returns for them.
        if (_activeGamepads) {
            auto slot = std::find(_activeGamepads->begin(), _activeGamepads->end(), pad);
            if (slot != _activeGamepads->end()) {
                *slot = nullptr;
                // Sent before the pad is destroyed, so listeners can still read it, though both
                // lists have already let it go.
                if (deviceDisconnected) deviceDisconnected->dispatch(pad);
            }
        }
        util::FlxDestroyUtil::destroy(pad);
    }
    if (lastActive == pad) lastActive = nullptr;
    if (firstActive == pad) firstActive = nullptr;
}

// Appends to the caller's list without clearing it, so a list reused each frame has to be emptied
// first. The ids come in ascending order.
rt::List<rt::Int> FlxGamepadManager::getActiveGamepadIDs(rt::List<rt::Int> IDsArray) const {
    if (!IDsArray) IDsArray = rt::newList<rt::Int>();
    if (_gamepads)
        for (auto& pad : *_gamepads)
            if (pad && pad->anyInput()) IDsArray->push_back(pad->id);
    return IDsArray;
}

rt::List<rt::Ref<FlxGamepad>> FlxGamepadManager::getActiveGamepads(rt::List<rt::Ref<FlxGamepad>> GamepadArray) const {
    if (!GamepadArray) GamepadArray = rt::newList<rt::Ref<FlxGamepad>>();
    if (_gamepads)
        for (auto& pad : *_gamepads)
            if (pad && pad->anyInput()) GamepadArray->push_back(pad);
    return GamepadArray;
}

// First means the lowest id with input at the moment of the call, which may be another pad than
// the firstActive field.
rt::Ref<FlxGamepad> FlxGamepadManager::getFirstActiveGamepad() const {
    if (_gamepads)
        for (auto& pad : *_gamepads)
            if (pad && pad->anyInput()) return pad;
    return nullptr;
}

rt::Int FlxGamepadManager::getFirstActiveGamepadID() const {
    auto pad = getFirstActiveGamepad();
    return pad ? pad->id : -1;
}

bool FlxGamepadManager::anyButton(rt::Int state) const {
    if (_gamepads)
        for (auto& pad : *_gamepads)
            if (pad && pad->anyButton(state)) return true;
    return false;
}

bool FlxGamepadManager::anyInput() const {
    if (_gamepads)
        for (auto& pad : *_gamepads)
            if (pad && pad->anyInput()) return true;
    return false;
}

// Each pad is judged alone and one match is enough. So NONE is true as soon as one pad has no
// button in the state, even while another pad has one, and it is false when there are no pads.
bool FlxGamepadManager::anyHasState(rt::Int buttonID, rt::Int state) const {
    if (!_gamepads) return false;
    for (auto& pad : *_gamepads) {
        if (!pad) continue;
        bool counts = false;
        if (buttonID == FlxGamepadInputID::ANY)
            counts = pad->anyButton(state);
        else if (buttonID == FlxGamepadInputID::NONE)
            counts = !pad->anyButton(state);
        else
            counts = pad->mapping && pad->checkStatusRaw(pad->mapping->getRawID(buttonID), state);
        if (counts) return true;
    }
    return false;
}

// The stick only says which axes to read; the values come from each pad, cut by its dead zone. The
// first value that isn't 0 wins, not the largest: pads giving 0, 0.3 and -0.9 yield 0.3.
rt::Float FlxGamepadManager::anyMovedXAxis(const rt::Ref<FlxGamepadAnalogStick>& RawAxisID) const {
    if (!RawAxisID || !_gamepads) return 0;
    for (auto& pad : *_gamepads)
        if (pad)
            if (rt::Float value = pad->stickAxis(RawAxisID.get(), true); value != 0) return value;
    return 0;
}

rt::Float FlxGamepadManager::anyMovedYAxis(const rt::Ref<FlxGamepadAnalogStick>& RawAxisID) const {
    if (!RawAxisID || !_gamepads) return 0;
    for (auto& pad : *_gamepads)
        if (pad)
            if (rt::Float value = pad->stickAxis(RawAxisID.get(), false); value != 0) return value;
    return 0;
}

void FlxGamepadManager::update() {
    if (!_gamepads) return;
    // By index: a pad may leave in the middle (a listener of its own), and nothing here adds one.
    for (size_t i = 0; i < _gamepads->size(); ++i)
        if (auto* pad = (*_gamepads)[i].get()) pad->update();
}

void FlxGamepadManager::reset() {
    if (_gamepads)
        for (auto& pad : *_gamepads)
            if (pad) pad->reset();
}

void FlxGamepadManager::destroy() {
    if (_gamepads) util::FlxDestroyUtil::destroyArray(_gamepads);
    firstActive = nullptr;
    lastActive = nullptr;
    // Update, reset and the queries that walk this list test it for null, so they do nothing or
    // answer empty after destroy.
    _gamepads = nullptr;
    if (_gameInput) {
        _gameInput->removeEventListener(GameInputEvent::DEVICE_ADDED, addedListener(*this));
        _gameInput->removeEventListener(GameInputEvent::DEVICE_REMOVED, removedListener(*this));
    }
}

void FlxGamepadManager::onDeviceAdded(const rt::Ref<platform::events::Event>& event) {
    if (auto e = rt::cast<GameInputEvent>(event)) addGamepad(e->device);
}

void FlxGamepadManager::onDeviceRemoved(const rt::Ref<platform::events::Event>& event) {
    if (auto e = rt::cast<GameInputEvent>(event)) removeGamepad(e->device);
}

// The position in GameInput's device list serves as the pad id, and -1 means the device isn't
// listed.
rt::Int FlxGamepadManager::findGamepadIndex(const rt::Ref<GameInputDevice>& device) {
    if (!device) return -1;
    for (rt::Int i = 0; i < GameInput::get_numDevices(); ++i)
        if (GameInput::getDeviceAt(i) == device) return i;
    return -1;
}

void FlxGamepadManager::addGamepad(const rt::Ref<GameInputDevice>& device) {
    if (!device) return;
    device->enabled = true;
    rt::Int id = findGamepadIndex(device);
    if (id < 0) return;
    auto pad = createByID(id, getModelFromDeviceName(device->name));
    if (!pad) return;
    // This link is what removeGamepad searches by, so it must be set for the pad to be found when
    // its device leaves.
    pad->_device = device;
    if (deviceConnected) deviceConnected->dispatch(pad);
}

// Compares the device stored on each pad instead of asking for its index, so it works whether or
// not GameInput still lists the device. removeByID nulls the entry without shrinking the list,
// which keeps the loop's indexes valid.
void FlxGamepadManager::removeGamepad(const rt::Ref<GameInputDevice>& device) {
    if (!device || !_gamepads) return;
    const size_t count = _gamepads->size();
    for (size_t i = 0; i < count && i < _gamepads->size(); ++i) {
        auto& pad = (*_gamepads)[i];
        if (pad && pad->_device == device) removeByID(static_cast<rt::Int>(i));
    }
}

FlxGamepadModel FlxGamepadManager::getModelFromDeviceName(const std::optional<std::string>& name) {
    if (!name) return FlxGamepadModel::UNKNOWN;
    std::string cleaned;
    // Dashes and underscores go and A to Z become lower case, so "Joy-Con (L)" turns into "joycon
    // (l)" and matches SWITCH_JOYCON_LEFT below.
    for (char ch : *name) {
        if (ch == '-' || ch == '_') continue;
        cleaned += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    }
    // The parts must be written in the cleaned form, since one with a capital, dash or underscore
    // could never match. The tests run in order and the first match decides, so moving one can
    // change the model of a name that fits several.
    auto has = [&](const char* part) { return cleaned.find(part) != std::string::npos; };
    if (has("ouya")) return FlxGamepadModel::OUYA;
    if (has("wireless controller") || has("ps4")) return FlxGamepadModel::PS4;
    if (has("logitech")) return FlxGamepadModel::LOGITECH;
    if ((has("xbox") && has("360")) || has("xinput")) return FlxGamepadModel::XINPUT;
    if (has("nintendo rvlcnt01tr") || has("nintendo rvlcnt01")) return FlxGamepadModel::WII_REMOTE;
    if (has("mayflash wiimote pc adapter")) return FlxGamepadModel::MAYFLASH_WII_REMOTE;
    if (has("pro controller") || has("joycon l+r")) return FlxGamepadModel::SWITCH_PRO;
    if (has("joycon (l)")) return FlxGamepadModel::SWITCH_JOYCON_LEFT;
    if (has("joycon (r)")) return FlxGamepadModel::SWITCH_JOYCON_RIGHT;
    if (has("mfi")) return FlxGamepadModel::MFI;
    return FlxGamepadModel::UNKNOWN;
}

}  // namespace zazovu::input::gamepad

using zazovu::input::gamepad::FlxGamepadManager;

RT_REGISTER(FlxGamepadManager, "zazovu.input.gamepad.FlxGamepadManager", rt::Object) {
    RT_FIELD(c, firstActive);
    RT_FIELD(c, lastActive);
    // Counted anew at each read by get_numActiveGamepads, so there is no stored number to keep in
    // step with the list.
    RT_COMPUTED_GET(c, numActiveGamepads);
    RT_FIELD(c, globalDeadZone);
    RT_FIELD(c, deviceConnected);
    RT_FIELD(c, deviceDisconnected);
    RT_FIELD(c, _gamepads);
    RT_FIELD(c, _activeGamepads);
    RT_STATIC(c, _gameInput);
    RT_METHOD(c, getByID);
    RT_METHOD(c, createByID);
    RT_METHOD(c, removeByID);
    RT_METHOD(c, getActiveGamepadIDs);
    RT_METHOD(c, getActiveGamepads);
    RT_METHOD(c, getFirstActiveGamepad);
    RT_METHOD(c, getFirstActiveGamepadID);
    RT_METHOD(c, anyButton);
    RT_METHOD(c, anyInput);
    RT_METHOD(c, anyPressed);
    RT_METHOD(c, anyJustPressed);
    RT_METHOD(c, anyJustReleased);
    RT_METHOD(c, anyHasState);
    RT_METHOD(c, anyMovedXAxis);
    RT_METHOD(c, anyMovedYAxis);
    RT_METHOD(c, update);
    RT_METHOD(c, reset);
    RT_METHOD(c, onFocus);
    RT_METHOD(c, onFocusLost);
    RT_METHOD(c, destroy);
}
