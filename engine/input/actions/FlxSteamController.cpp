/*
 * Feeds a digital Steam action into an FlxInput and answers trigger checks from it, then registers
 * the Steam classes for reflection. An update polls FlxSteamController and presses or releases the
 * stored input; check only compares that stored state, so it reflects the last update. As the
 * controller layer here reports nothing pressed, each poll takes the release branch.
 */
#include "engine/input/actions/FlxSteamController.h"

#include "engine/input/actions/FlxActionInputAnalogSteam.h"
#include "engine/input/actions/FlxActionInputDigitalSteam.h"
#include "runtime/Args.h"

namespace zazovu::input::actions {

// The action handle and the controller handle go to the base class; polling later works from
// inputID and deviceID.
void FlxActionInputDigitalSteam::construct(rt::Int actionHandle, rt::Int triggerState, rt::Int deviceHandle) {
    FlxActionInputDigital::construct(FlxInputDevice::STEAM_CONTROLLER, actionHandle, triggerState, deviceHandle);
    // Made here so that update and check always have a state to read.
    steamInput = rt::make<FlxInput>(0);
}

void FlxActionInputDigitalSteam::update() {
    // The state is null once destroy has run; update then does nothing and check answers false.
    if (!steamInput) return;
    if (getSteamControllerData(deviceID))
        steamInput->press();
    else
        steamInput->release();
}

// The action passed in is ignored, and no polling happens here.
bool FlxActionInputDigitalSteam::check(const rt::Ref<FlxAction>&) { return steamInput && compareState(trigger, steamInput->current); }

void FlxActionInputDigitalSteam::destroy() {
    FlxActionInputDigital::destroy();
    steamInput = nullptr;
}

// FIRST_ACTIVE is resolved on every poll and only in the local parameter, so deviceID keeps its
// special value and the input follows whichever controller comes first. Here -2 becomes -1, the
// reading is false for both flags, and the result is false.
bool FlxActionInputDigitalSteam::getSteamControllerData(rt::Int controllerHandle) {
    if (controllerHandle == FlxInputDeviceID::FIRST_ACTIVE) controllerHandle = FlxSteamController::getFirstActiveHandle();
    auto data = FlxSteamController::getDigitalActionData(controllerHandle, inputID);
    // Both flags must be set, so a pressed state on an inactive action does not count. The record
    // needs no null test because getDigitalActionData makes one for each call.
    return data->bActive && data->bState;
}

}  // namespace zazovu::input::actions

using namespace zazovu::input::actions;

RT_REGISTER(FlxSteamControllerMetadata, "zazovu.input.actions.FlxSteamControllerMetadata", rt::Object) {
    RT_FIELD(c, handle);
    RT_FIELD(c, actionSet);
    RT_FIELD(c, active);
    RT_FIELD(c, connected);
}

RT_REGISTER(DigitalActionData, "zazovu.input.actions.DigitalActionData", rt::Object) {
    RT_FIELD(c, bActive);
    RT_FIELD(c, bState);
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        return rt::make<DigitalActionData>(rt::argAt(a, 0).asBool(), rt::argAt(a, 1).asBool());
    });
}

RT_REGISTER(FlxSteamController, "zazovu.input.actions.FlxSteamController", rt::Object) {
    // Both limits are registered through getters, with no stored field behind them and no setter.
    c.staticProperty("MAX_CONTROLLERS", static_cast<rt::Int*>(nullptr), &FlxSteamController::get_MAX_CONTROLLERS, nullptr);
    c.staticProperty("MAX_ORIGINS", static_cast<rt::Int*>(nullptr), &FlxSteamController::get_MAX_ORIGINS, nullptr);
    RT_STATIC(c, CONTROLLER_CONNECT_POLL_TIME);
    RT_STATIC(c, ORIGIN_DATA_POLL_TIME);
    RT_STATIC(c, controllers);
    RT_STATIC(c, onControllerConnect);
    RT_STATIC(c, onOriginUpdate);
    RT_STATIC_METHOD(c, init);
    RT_STATIC_METHOD(c, clear);
    RT_STATIC_METHOD(c, getConnectedControllers);
    RT_STATIC_METHOD(c, getFirstActiveHandle);
    RT_STATIC_METHOD(c, getCurrentActionSet);
    RT_STATIC_METHOD(c, getActionSetHandle);
    RT_STATIC_METHOD(c, getDigitalActionHandle);
    RT_STATIC_METHOD(c, getAnalogActionHandle);
    RT_STATIC_METHOD(c, activateActionSet);
    RT_STATIC_METHOD(c, getDigitalActionData);
    RT_STATIC_METHOD(c, getAnalogActionData);
}

RT_REGISTER(FlxSteamUpdater, "zazovu.input.actions.FlxSteamUpdater", rt::Object) {
    RT_FIELD(c, controllerTime);
    RT_FIELD(c, originTime);
    RT_METHOD(c, destroy);
    RT_METHOD(c, reset);
    RT_METHOD(c, update);
    RT_METHOD(c, onFocus);
    RT_METHOD(c, onFocusLost);
}

RT_REGISTER(FlxActionInputDigitalSteam, "zazovu.input.actions.FlxActionInputDigitalSteam", FlxActionInputDigital) {
    RT_FIELD(c, steamInput);
    RT_METHOD(c, getSteamControllerData);
    // Without a third argument the input follows the first active controller.
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        return rt::make<FlxActionInputDigitalSteam>(rt::intArgOr(a, 0, 0), rt::intArgOr(a, 1, 0),
                                                    rt::intArgOr(a, 2, FlxInputDeviceID::FIRST_ACTIVE));
    });
}

RT_REGISTER(FlxActionInputAnalogSteam, "zazovu.input.actions.FlxActionInputAnalogSteam", FlxActionInputAnalog) {
    // The defaults differ from the digital input's: the axis falls back to EITHER and the device
    // to ALL, not FIRST_ACTIVE.
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        return rt::make<FlxActionInputAnalogSteam>(rt::intArgOr(a, 0, 0), rt::intArgOr(a, 1, 0), rt::intArgOr(a, 2, FlxAnalogAxis::EITHER),
                                                   rt::intArgOr(a, 3, FlxInputDeviceID::ALL));
    });
}
