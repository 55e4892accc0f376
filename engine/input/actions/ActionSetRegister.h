#pragma once
#include "engine/input/actions/FlxActionSet.h"
#include "engine/input/actions/FlxInputDevice.h"
#include "engine/util/IFlxDestroyable.h"
#include "runtime/List.h"

namespace zazovu::input::actions {

// Which set index each device uses: the mouse, the keyboard, all gamepads or single ones, all
// Steam controllers or single ones. Indexes are not renumbered when sets go; -1 (any negative
// entry) is no set.
class ActionSetRegister : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(ActionSetRegister)
public:
    using Sets = rt::List<rt::Ref<FlxActionSet>>;

    rt::Int mouseSet = -1;
    rt::Int keyboardSet = -1;
    rt::Int gamepadAllSet = -1;
    rt::Int steamControllerAllSet = -1;
    rt::List<rt::Int> gamepadSets;
    rt::List<rt::Int> steamControllerSets;

    void construct();

    void activate(rt::Int actionSet, FlxInputDevice device, rt::Int deviceID = FlxInputDeviceID::FIRST_ACTIVE) {
        setActivate(actionSet, device, deviceID, true);
    }
    void setActivate(rt::Int actionSet, FlxInputDevice device, rt::Int deviceID = FlxInputDeviceID::FIRST_ACTIVE, bool doActivate = true);
    // Every set off, then on again for each device's set, in the order mouse, keyboard,
    // gamepads, Steam controllers.
    void markActiveSets(const Sets& sets);
    void syncDevice(FlxInputDevice device, const Sets& sets);
    void update(const Sets& sets);
    void clearSetFromArray(rt::Int actionSet, const rt::List<rt::Int>& array);
    static rt::Int cheapChecksum(const rt::List<rt::Int>& array);
    void changeSteamControllerActionSet(rt::Int handle, rt::Int actionSet, const Sets& sets);
    void updateSteam(const Sets&) {}
    void updateSteamInputs(const Sets&) {}
    rt::List<rt::Int> updateSteamOrigins(const Sets&) { return rt::newList<rt::Int>(); }
    void destroy() override;
};

}  // namespace zazovu::input::actions
