#pragma once
#include <string>

#include "engine/input/IFlxInputManager.h"
#include "engine/input/actions/ActionSetRegister.h"
#include "engine/input/actions/FlxActionSet.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/util/FlxSignal.h"
#include "engine/util/FlxTypedSignal.h"
#include "runtime/List.h"

namespace zazovu::input::actions {

// What a state switch removes from the manager.
enum class ResetPolicy { NONE, ALL_SETS, DEFAULT_SET_ONLY };

// Keeps action sets, decides per device which are active, updates them once a frame as an
// input manager, re-announces gamepad connections, and writes and reads action-set JSON
// ({"actionSets": [{"name", "analogActions", "digitalActions"}...]}, names only).
class FlxActionManager : public rt::Object, public IFlxInputManager {
    RT_CLASS(FlxActionManager)
public:
    using DeviceSignal = util::FlxTypedSignal<void(FlxInputDevice, rt::Int, std::string)>;
    using ChangeSignal = util::FlxTypedSignal<void(rt::Dynamic)>;
    using Sets = rt::List<rt::Ref<FlxActionSet>>;

    Sets sets;
    rt::Ref<ActionSetRegister> _register;  // "register" by name
    rt::Ref<FlxActionSet> defaultSet;
    rt::Ref<DeviceSignal> deviceDisconnected;
    rt::Ref<DeviceSignal> deviceConnected;
    rt::Ref<ChangeSignal> inputsChanged;
    ResetPolicy resetOnStateSwitch = ResetPolicy::DEFAULT_SET_ONLY;

    // Joins the gamepad signals of FlxG.gamepads, the pre-state-switch signal and the Steam
    // facade's callbacks; destroy leaves them all.
    void construct();

    rt::Int addSet(const rt::Ref<FlxActionSet>& set);
    bool removeSet(const rt::Ref<FlxActionSet>& set, bool destroy = true);
    rt::Ref<FlxActionSet> getSet(rt::Int index);
    rt::Int getSetIndex(const std::string& name);
    std::string getSetName(rt::Int index);
    rt::Int get_numSets();
    bool addAction(const rt::Ref<FlxAction>& action, rt::Int actionSet = 0);
    bool addActions(const rt::List<rt::Ref<FlxAction>>& actions, rt::Int actionSet = 0);
    bool removeAction(const rt::Ref<FlxAction>& action, rt::Int actionSet);
    void activateSet(rt::Int actionSet, FlxInputDevice device, rt::Int deviceID);
    void deactivateSet(rt::Int actionSet, rt::Int deviceID = FlxInputDeviceID::ALL);
    rt::Ref<FlxActionSet> getSetActivatedForDevice(FlxInputDevice device, rt::Int deviceID = FlxInputDeviceID::ALL);
    // Sets from parsed action-set JSON, appended unassigned; answers how many were added.
    rt::Int initFromJson(const rt::Dynamic& data, FlxActionDigital::Callback digitalCallback = {},
                         FlxActionAnalog::Callback analogCallback = {});
    std::string exportToJson();

    void update() override;
    void destroy() override;
    void reset() override {}
    void onFocus() override {}
    void onFocusLost() override {}
    void onChange();

    void onDeviceConnected(const rt::Ref<gamepad::FlxGamepad>& gamepad);
    void onDeviceDisconnected(const rt::Ref<gamepad::FlxGamepad>& gamepad);
    void onStateSwitched();
    void onSteamConnected(rt::Int handle);
    void onSteamDisconnected(rt::Int handle);
    void updateSteamControllers() {}
    void updateSteamOrigins() {}

private:
    void markActiveSets();
    void leaveSignals();
    rt::WeakRef<gamepad::FlxGamepadManager> joinedGamepads_;
    rt::WeakRef<util::FlxSignal> joinedStateSwitch_;
    bool joined_ = false;
};

}  // namespace zazovu::input::actions

RT_ENUM(zazovu::input::actions::ResetPolicy, "zazovu.input.actions.ResetPolicy", "NONE", "ALL_SETS", "DEFAULT_SET_ONLY")
