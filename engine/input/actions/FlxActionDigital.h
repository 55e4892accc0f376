#pragma once
#include <functional>

#include "engine/input/IFlxInput.h"
#include "engine/input/actions/FlxAction.h"
#include "engine/input/actions/FlxActionInputDigitalGamepad.h"
#include "engine/input/actions/FlxActionInputDigitalIFlxInput.h"
#include "engine/input/actions/FlxActionInputDigitalKeyboard.h"
#include "engine/input/actions/FlxActionInputDigitalMouse.h"
#include "engine/input/actions/FlxActionInputDigitalMouseWheel.h"

namespace zazovu::input::actions {

// An action that fires or not, with a callback run on each true answer and one add operation
// per kind of digital input (each answers the action, so bindings chain).
class FlxActionDigital : public FlxAction {
    RT_CLASS(FlxActionDigital)
public:
    using Callback = std::function<void(const rt::Ref<FlxActionDigital>&)>;
    Callback callback;

    void construct(const std::optional<std::string>& actionName = std::string(), Callback onTrigger = {});

    bool check() override;
    void destroy() override;

    rt::Ref<FlxActionDigital> add(const rt::Ref<FlxActionInputDigital>& input);
    rt::Ref<FlxActionDigital> addKey(rt::Int key, rt::Int trigger);
    rt::Ref<FlxActionDigital> addMouse(rt::Int buttonID, rt::Int trigger);
    rt::Ref<FlxActionDigital> addMouseWheel(bool positive, rt::Int trigger);
    rt::Ref<FlxActionDigital> addGamepad(rt::Int inputID, rt::Int trigger, rt::Int gamepadID = FlxInputDeviceID::FIRST_ACTIVE);
    rt::Ref<FlxActionDigital> addInput(const rt::Ref<rt::Object>& input, rt::Int trigger);
};

}  // namespace zazovu::input::actions
