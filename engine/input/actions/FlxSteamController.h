#pragma once
#include <functional>

#include "engine/input/FlxInput.h"
#include "engine/input/IFlxInputManager.h"
#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace zazovu::input::actions {

// What is known of one Steam controller.
class FlxSteamControllerMetadata : public rt::Object {
    RT_CLASS(FlxSteamControllerMetadata)
public:
    rt::Int handle = -1;
    rt::Int actionSet = -1;
    bool active = false;
    rt::Ref<FlxInput> connected;

    void construct() { connected = rt::make<FlxInput>(0); }
};

// One reading of a digital Steam action.
class DigitalActionData : public rt::Object {
    RT_CLASS(DigitalActionData)
public:
    bool bActive = false;
    bool bState = false;

    void construct(bool active = false, bool state = false) {
        bActive = active;
        bState = state;
    }
};

// The Steam controller layer. This build has no Steam interface, so every question gets its
// fixed empty answer: no controller, no handle, nothing pressed.
class FlxSteamController : public rt::Object {
    RT_CLASS(FlxSteamController)
public:
    static inline rt::Float CONTROLLER_CONNECT_POLL_TIME = 0.25;
    static inline rt::Float ORIGIN_DATA_POLL_TIME = 1.0;
    static inline rt::List<rt::Ref<FlxSteamControllerMetadata>> controllers;
    static inline std::function<void()> onControllerConnect;
    static inline std::function<void()> onOriginUpdate;

    static rt::Int get_MAX_CONTROLLERS() { return 0; }
    static rt::Int get_MAX_ORIGINS() { return 0; }

    static void init() { controllers = rt::newList<rt::Ref<FlxSteamControllerMetadata>>(); }
    static void clear() {}
    static rt::List<rt::Int> getConnectedControllers() { return rt::newList<rt::Int>(); }
    static rt::Int getFirstActiveHandle() { return -1; }
    static rt::Int getCurrentActionSet(rt::Int) { return -1; }
    static rt::Int getActionSetHandle(const std::string&) { return -1; }
    static rt::Int getDigitalActionHandle(const std::string&) { return -1; }
    static rt::Int getAnalogActionHandle(const std::string&) { return -1; }
    static void activateActionSet(rt::Int, rt::Int) {}
    // A fresh record every call.
    static rt::Ref<DigitalActionData> getDigitalActionData(rt::Int, rt::Int) { return rt::make<DigitalActionData>(false, false); }
    static rt::Dynamic getAnalogActionData(rt::Int, rt::Int, const rt::Dynamic&) { return {}; }
};

// The input manager that would poll Steam controllers; it has nothing to poll.
class FlxSteamUpdater : public rt::Object, public IFlxInputManager {
    RT_CLASS(FlxSteamUpdater)
public:
    rt::Float controllerTime = 0;
    rt::Float originTime = 0;

    void construct() {}
    void destroy() override {}
    void reset() override {}
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override {}
};

}  // namespace zazovu::input::actions
