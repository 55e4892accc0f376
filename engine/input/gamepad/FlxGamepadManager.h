#pragma once
#include <optional>
#include <string>

#include "engine/input/FlxCountingInputManager.h"
#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/util/FlxTypedSignal.h"
#include "runtime/List.h"

namespace zazovu::input::gamepad {

// The gamepad input manager (FlxG.gamepads): the connected pads by device id, the queries
// across them, and the connection signals. The platform connects and disconnects pads.
class FlxGamepadManager : public FlxCountingInputManager {
    RT_CLASS(FlxGamepadManager)
public:
    using Signal = util::FlxTypedSignal<void(rt::Ref<FlxGamepad>)>;

    // Indexed by device id; a slot is null while no pad has that id.
    rt::List<rt::Ref<FlxGamepad>> _activeGamepads;
    std::optional<rt::Float> globalDeadZone;
    // The pad that last showed input (a pressed button or a moved axis); null until one has, and
    // again once that pad is disconnected.
    rt::Ref<FlxGamepad> lastActive;
    rt::Ref<Signal> deviceConnected;
    rt::Ref<Signal> deviceDisconnected;

    void construct();

    rt::Int get_numActiveGamepads();
    rt::Ref<FlxGamepad> getByID(rt::Int id);
    rt::Ref<FlxGamepad> getFirstActiveGamepad();
    rt::Int getFirstActiveGamepadID();
    // Some pad has the state on that input (ANY, NONE and mapped ids as FlxGamepad::checkStatus;
    // pads without the mapped button are skipped).
    bool anyHasState(rt::Int inputID, rt::Int status);

    // A pad at that id (the one already there, or a new one), announced when new.
    rt::Ref<FlxGamepad> connect(rt::Int id, std::optional<FlxGamepadModel> model = FlxGamepadModel::UNKNOWN);
    void disconnect(rt::Int id);

    void update() override;
    void reset() override;
    void destroy() override;

    // The model a pad's name tells (Xbox, PlayStation or Switch Pro names), else UNKNOWN.
    static FlxGamepadModel modelFromName(const std::string& name);

private:
    // This manager's hold on the platform's pads; 0 when it has none.
    int platformToken_ = 0;
};

}  // namespace zazovu::input::gamepad
