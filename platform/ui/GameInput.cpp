#include "platform/ui/GameInput.h"

namespace platform::ui {

namespace {

struct State {
    GameInput::Listener listener;
    int token = 0;
    std::map<int, std::string> devices;
};

State& state() {
    static State instance;
    return instance;
}

}  // namespace

int GameInput::setListener(Listener listener) {
    auto& s = state();
    s.listener = std::move(listener);
    ++s.token;
    if (s.listener.connected)
        for (auto& [device, name] : s.devices) s.listener.connected(device, name);
    return s.token;
}

void GameInput::clearListener(int token) {
    auto& s = state();
    if (token == s.token) s.listener = {};
}

void GameInput::deliverConnected(int device, const std::string& name) {
    auto& s = state();
    s.devices[device] = name;
    if (s.listener.connected) s.listener.connected(device, name);
}

void GameInput::deliverDisconnected(int device) {
    auto& s = state();
    if (!s.devices.erase(device)) return;
    if (s.listener.disconnected) s.listener.disconnected(device);
}

void GameInput::deliverButton(int device, int button, bool down) {
    auto& s = state();
    if (s.devices.count(device) && s.listener.button) s.listener.button(device, button, down);
}

void GameInput::deliverAxis(int device, int axis, double value) {
    auto& s = state();
    if (s.devices.count(device) && s.listener.axis) s.listener.axis(device, axis, value);
}

const std::map<int, std::string>& GameInput::connectedDevices() { return state().devices; }

void GameInput::reset() {
    auto& s = state();
    s.listener = {};
    s.devices.clear();
}

}  // namespace platform::ui
