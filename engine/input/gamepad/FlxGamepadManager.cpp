#include "engine/input/gamepad/FlxGamepadManager.h"

#include "engine/input/FlxInputState.h"
#include "platform/ui/GameInput.h"

namespace zazovu::input::gamepad {

void FlxGamepadManager::construct() {
    FlxCountingInputManager::construct();
    _activeGamepads = rt::newList<rt::Ref<FlxGamepad>>();
    deviceConnected = rt::make<Signal>();
    deviceDisconnected = rt::make<Signal>();
    // The platform's pads connect, press and move through this manager while it lives.
    std::weak_ptr<FlxGamepadManager> weak = self<FlxGamepadManager>();
    platform::ui::GameInput::Listener listener;
    listener.connected = [weak](int device, const std::string& name) {
        if (auto manager = weak.lock()) manager->connect(device, modelFromName(name));
    };
    listener.disconnected = [weak](int device) {
        if (auto manager = weak.lock()) manager->disconnect(device);
    };
    listener.button = [weak](int device, int button, bool down) {
        auto manager = weak.lock();
        auto pad = manager ? manager->getByID(device) : nullptr;
        if (!pad) return;
        if (down) {
            pad->pressButton(button);
            manager->lastActive = pad;
        } else {
            pad->releaseButton(button);
        }
    };
    listener.axis = [weak](int device, int axis, double value) {
        auto manager = weak.lock();
        if (auto pad = manager ? manager->getByID(device) : nullptr) {
            pad->setAxisValue(axis, value);
            if (value != 0) manager->lastActive = pad;
        }
    };
    platformToken_ = platform::ui::GameInput::setListener(std::move(listener));
}

FlxGamepadModel FlxGamepadManager::modelFromName(const std::string& name) {
    auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
    if (has("Xbox 360")) return FlxGamepadModel::XBOX360;
    if (has("Xbox")) return FlxGamepadModel::XBOXONE;
    if (has("PS5") || has("DualSense")) return FlxGamepadModel::PS5;
    if (has("PS4")) return FlxGamepadModel::PS4;
    if (has("PS3")) return FlxGamepadModel::PS3;
    if (has("Switch Pro") || has("Pro Controller")) return FlxGamepadModel::SWITCH_PRO;
    return FlxGamepadModel::UNKNOWN;
}

rt::Int FlxGamepadManager::get_numActiveGamepads() {
    rt::Int count = 0;
    if (_activeGamepads)
        for (auto& pad : *_activeGamepads)
            if (pad) ++count;
    return count;
}

rt::Ref<FlxGamepad> FlxGamepadManager::getByID(rt::Int id) {
    if (!_activeGamepads || id < 0 || id >= static_cast<rt::Int>(_activeGamepads->size())) return nullptr;
    return (*_activeGamepads)[static_cast<size_t>(id)];
}

rt::Ref<FlxGamepad> FlxGamepadManager::getFirstActiveGamepad() {
    if (_activeGamepads)
        for (auto& pad : *_activeGamepads)
            if (pad && pad->anyInput()) return pad;
    return nullptr;
}

rt::Int FlxGamepadManager::getFirstActiveGamepadID() {
    auto pad = getFirstActiveGamepad();
    return pad ? pad->id : -1;
}

bool FlxGamepadManager::anyHasState(rt::Int inputID, rt::Int status) {
    if (_activeGamepads)
        for (auto& pad : *_activeGamepads)
            if (pad && pad->checkStatus(inputID, status)) return true;
    return false;
}

rt::Ref<FlxGamepad> FlxGamepadManager::connect(rt::Int id, std::optional<FlxGamepadModel> model) {
    if (id < 0 || !_activeGamepads) return nullptr;
    if (auto existing = getByID(id)) return existing;
    if (id >= static_cast<rt::Int>(_activeGamepads->size())) _activeGamepads->resize(static_cast<size_t>(id) + 1);
    auto pad = rt::make<FlxGamepad>(id, model, this);
    (*_activeGamepads)[static_cast<size_t>(id)] = pad;
    if (deviceConnected) deviceConnected->dispatch(pad);
    return pad;
}

void FlxGamepadManager::disconnect(rt::Int id) {
    auto pad = getByID(id);
    if (!pad) return;
    (*_activeGamepads)[static_cast<size_t>(id)] = nullptr;
    if (lastActive == pad) lastActive = nullptr;
    if (deviceDisconnected) deviceDisconnected->dispatch(pad);
    pad->destroy();
}

void FlxGamepadManager::update() {
    FlxCountingInputManager::update();
    if (_activeGamepads)
        for (auto& pad : *_activeGamepads)
            if (pad) {
                pad->update();
                // Input set on a pad directly (scripts, replays, tests) counts as well.
                if (pad->anyInput()) lastActive = pad;
            }
}

void FlxGamepadManager::reset() {
    FlxCountingInputManager::reset();
    if (_activeGamepads)
        for (auto& pad : *_activeGamepads)
            if (pad) pad->reset();
}

void FlxGamepadManager::destroy() {
    if (platformToken_) platform::ui::GameInput::clearListener(platformToken_);
    platformToken_ = 0;
    if (_activeGamepads)
        for (auto& pad : *_activeGamepads)
            if (pad) pad->destroy();
    _activeGamepads = rt::newList<rt::Ref<FlxGamepad>>();
    lastActive = nullptr;
}

}  // namespace zazovu::input::gamepad

RT_REGISTER(zazovu::input::gamepad::FlxGamepadManager, "zazovu.input.gamepad.FlxGamepadManager", zazovu::input::FlxCountingInputManager) {
    RT_FIELD(c, _activeGamepads);
    RT_FIELD(c, globalDeadZone);
    RT_FIELD(c, lastActive);
    RT_FIELD(c, deviceConnected);
    RT_FIELD(c, deviceDisconnected);
    RT_COMPUTED_GET(c, numActiveGamepads);
    RT_METHOD(c, getByID);
    RT_METHOD(c, getFirstActiveGamepad);
    RT_METHOD(c, getFirstActiveGamepadID);
    RT_METHOD(c, anyHasState);
    RT_METHOD(c, connect);
    RT_METHOD(c, disconnect);
}
