#pragma once
#include <optional>
#include <string>

#include "engine/input/IFlxInputManager.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/util/FlxTypedSignal.h"
#include "runtime/List.h"

namespace platform::events {
class Event;
}

namespace platform::ui {
class GameInput;
class GameInputDevice;
}  // namespace platform::ui

namespace zazovu::input::gamepad {

// The gamepad input manager (FlxG.gamepads): one pad for each controller the platform reports,
// its id the device's place in the platform's list when it arrived (a place stays the device's
// while it is connected, so a new controller never takes over a live pad), its model told by
// the device's name; and the questions asked of all pads at once.
class FlxGamepadManager : public rt::Object, public IFlxInputManager {
    RT_CLASS(FlxGamepadManager)
public:
    using Signal = util::FlxTypedSignal<void(rt::Ref<FlxGamepad>)>;

    // The first pad createByID answered; cleared when that pad leaves (not moved on).
    rt::Ref<FlxGamepad> firstActive;
    // The pad createByID answered last, new or not; cleared when that pad leaves.
    rt::Ref<FlxGamepad> lastActive;
    // When set, every pad's dead zone.
    std::optional<rt::Float> globalDeadZone;
    rt::Ref<Signal> deviceConnected;
    rt::Ref<Signal> deviceDisconnected;
    // By pad id; a removed pad leaves null. Never shrinks.
    rt::List<rt::Ref<FlxGamepad>> _gamepads;
    // The pads in slot order: a new pad takes the first empty slot.
    rt::List<rt::Ref<FlxGamepad>> _activeGamepads;

    // Shared by every manager; made with the first one.
    static inline rt::Ref<platform::ui::GameInput> _gameInput;

    void construct();

    rt::Int get_numActiveGamepads() const;
    // The pad in that slot of _activeGamepads (not of _gamepads); null outside it.
    rt::Ref<FlxGamepad> getByID(rt::Int GamepadID) const;
    rt::Ref<FlxGamepad> createByID(rt::Int GamepadID, std::optional<FlxGamepadModel> Model = std::nullopt);
    void removeByID(rt::Int GamepadID);
    // Appends the ids (or the pads) of the pads showing input, in id order.
    rt::List<rt::Int> getActiveGamepadIDs(rt::List<rt::Int> IDsArray = nullptr) const;
    rt::List<rt::Ref<FlxGamepad>> getActiveGamepads(rt::List<rt::Ref<FlxGamepad>> GamepadArray = nullptr) const;
    rt::Ref<FlxGamepad> getFirstActiveGamepad() const;
    rt::Int getFirstActiveGamepadID() const;

    bool anyButton(rt::Int state = FlxInputState::PRESSED) const;
    bool anyInput() const;
    bool anyPressed(rt::Int buttonID) const { return anyHasState(buttonID, FlxInputState::PRESSED); }
    bool anyJustPressed(rt::Int buttonID) const { return anyHasState(buttonID, FlxInputState::JUST_PRESSED); }
    bool anyJustReleased(rt::Int buttonID) const { return anyHasState(buttonID, FlxInputState::JUST_RELEASED); }
    bool anyHasState(rt::Int buttonID, rt::Int state) const;
    // The first pad's non-zero reading of the stick's axis; 0 when none, or for a null stick.
    rt::Float anyMovedXAxis(const rt::Ref<FlxGamepadAnalogStick>& RawAxisID) const;
    rt::Float anyMovedYAxis(const rt::Ref<FlxGamepadAnalogStick>& RawAxisID) const;

    void update() override;
    void reset() override;
    void onFocus() override {}
    void onFocusLost() override { reset(); }
    void destroy() override;

    void onDeviceAdded(const rt::Ref<platform::events::Event>& event);
    void onDeviceRemoved(const rt::Ref<platform::events::Event>& event);
    void addGamepad(const rt::Ref<platform::ui::GameInputDevice>& device);
    void removeGamepad(const rt::Ref<platform::ui::GameInputDevice>& device);
    static rt::Int findGamepadIndex(const rt::Ref<platform::ui::GameInputDevice>& device);
    static FlxGamepadModel getModelFromDeviceName(const std::optional<std::string>& name);
};

}  // namespace zazovu::input::gamepad
