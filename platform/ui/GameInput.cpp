/*
 * Keeps one process-wide table of connected controllers and tells the live GameInput objects when
 * it changes. addDevice and removeDevice edit the table first and announce afterwards, so a
 * handler that looks a device up sees the new state. Readings take a separate path:
 * setControlValue stores a number in the device, and a control fetches it through its weak link on
 * each read. Nothing here locks, so table, listeners and values rely on calls from one thread.
 */
#include "platform/ui/GameInput.h"

#include <algorithm>

#include "platform/ui/GameInputEvent.h"

namespace platform::ui {

namespace {

struct Devices {
    std::vector<rt::Ref<GameInputDevice>> places;
    // Every GameInput made, held weakly: each hears the device events while it lives.
    std::vector<rt::WeakRef<GameInput>> listeners;
};

Devices& devices() {
    static Devices instance;
    return instance;
}

}  // namespace

void GameInput::construct() {
    EventDispatcher::construct();
    auto& d = devices();
    // Dead entries are dropped only here, so the list grows only when an object is made.
    std::erase_if(d.listeners, [](const rt::WeakRef<GameInput>& l) { return l.expired(); });
    d.listeners.push_back(self<GameInput>());
}

rt::Int GameInput::get_numDevices() { return static_cast<rt::Int>(devices().places.size()); }

rt::Ref<GameInputDevice> GameInput::getDeviceAt(rt::Int index) {
    auto& places = devices().places;
    if (index < 0 || index >= static_cast<rt::Int>(places.size())) return nullptr;
    return places[static_cast<size_t>(index)];
}

// With places [A, hole, B], adding C fills place 1 and returns 1; adding D next appends it and
// returns 3.
rt::Int GameInput::addDevice(const rt::Ref<GameInputDevice>& device) {
    if (!device) return -1;
    auto& places = devices().places;
    if (auto at = std::find(places.begin(), places.end(), device); at != places.end()) return static_cast<rt::Int>(at - places.begin());
    auto hole = std::find(places.begin(), places.end(), nullptr);
    // Taken before push_back, which may invalidate the iterator; with no hole it equals the old
    // size, the place the append fills.
    rt::Int index = static_cast<rt::Int>(hole - places.begin());
    if (hole == places.end())
        places.push_back(device);
    else
        *hole = device;
    announce(GameInputEvent::DEVICE_ADDED, device);
    return index;
}

void GameInput::removeDevice(const rt::Ref<GameInputDevice>& device) {
    auto& places = devices().places;
    // A null device must not be searched for, as it would match a hole.
    auto at = device ? std::find(places.begin(), places.end(), device) : places.end();
    if (at == places.end()) return;
    *at = nullptr;
    // Holes at the end are no places any more.
    while (!places.empty() && !places.back()) places.pop_back();
    // By now [A, hole, B] without B has shrunk to [A], so numDevices already reads 1 in the
    // handlers.
    announce(GameInputEvent::DEVICE_REMOVED, device);
}

// Listeners stay registered, so existing GameInput objects still hear later devices.
void GameInput::reset() { devices().places.clear(); }

void GameInput::announce(const char* type, const rt::Ref<GameInputDevice>& device) {
    // A listener may make or drop GameInput objects while it is told, so the list is walked
    // from a copy.
    auto listeners = devices().listeners;
    // The lock keeps each object alive through its own dispatch; one made meanwhile misses this
    // event.
    for (auto& weak : listeners)
        if (auto input = weak.lock()) input->dispatchEvent(rt::make<GameInputEvent>(type, false, false, device));
}

void GameInputControl::construct(const rt::Ref<GameInputDevice>& owner, rt::Int controlIndex) {
    device_ = owner;
    index = controlIndex;
}

// Reads through controlValue, so the device's enabled flag applies here too.
double GameInputControl::get_value() const {
    auto device = device_.lock();
    return device ? device->controlValue(index) : 0;
}

void GameInputDevice::construct(std::optional<std::string> deviceName, rt::Int controls) {
    name = std::move(deviceName);
    // A negative count gives a device with no controls.
    values_.assign(static_cast<size_t>(std::max<rt::Int>(0, controls)), 0.0);
    controls_ = rt::newList<rt::Ref<GameInputControl>>();
    for (rt::Int i = 0; i < static_cast<rt::Int>(values_.size()); ++i)
        controls_->push_back(rt::make<GameInputControl>(self<GameInputDevice>(), i));
}

rt::Ref<GameInputControl> GameInputDevice::getControlAt(rt::Int index) {
    if (!controls_ || index < 0 || index >= static_cast<rt::Int>(controls_->size())) return nullptr;
    return (*controls_)[static_cast<size_t>(index)];
}

// Stores even while the device is disabled, so enabling it shows the latest reading at once.
void GameInputDevice::setControlValue(rt::Int index, double value) {
    if (index >= 0 && index < static_cast<rt::Int>(values_.size())) values_[static_cast<size_t>(index)] = value;
}

double GameInputDevice::storedValue(rt::Int index) const {
    if (index < 0 || index >= static_cast<rt::Int>(values_.size())) return 0;
    return values_[static_cast<size_t>(index)];
}

void GameInputEvent::construct(const std::string& type_, bool bubbles_, bool cancelable_, const rt::Ref<GameInputDevice>& device_) {
    Event::construct(type_, bubbles_, cancelable_);
    device = device_;
}

rt::Ref<events::Event> GameInputEvent::clone() {
    auto copy = rt::make<GameInputEvent>(type, bubbles, cancelable, device);
    copyInto(*copy);
    return copy;
}

}  // namespace platform::ui

RT_REGISTER(platform::ui::GameInputControl, "platform.ui.GameInputControl", rt::Object) {
    RT_FIELD(c, index);
    RT_COMPUTED_GET(c, value);
}

RT_REGISTER(platform::ui::GameInputDevice, "platform.ui.GameInputDevice", rt::Object) {
    RT_FIELD(c, name);
    RT_FIELD(c, enabled);
    RT_COMPUTED_GET(c, numControls);
    RT_METHOD(c, getControlAt);
}

RT_REGISTER(platform::ui::GameInputEvent, "platform.ui.GameInputEvent", platform::events::Event) { RT_FIELD(c, device); }

// Scripts get only the two lookups; adding, removing and resetting are not registered.
RT_REGISTER(platform::ui::GameInput, "platform.ui.GameInput", platform::events::EventDispatcher) {
    c.staticProperty("numDevices", static_cast<rt::Int*>(nullptr), &platform::ui::GameInput::get_numDevices, nullptr);
    RT_STATIC_METHOD(c, getDeviceAt);
}
