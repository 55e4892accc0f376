#pragma once
#include <optional>
#include <string>

#include "engine/input/FlxInputState.h"
#include "engine/input/gamepad/FlxGamepadAttachment.h"
#include "engine/input/gamepad/FlxGamepadButton.h"
#include "engine/input/gamepad/FlxGamepadDeadZoneMode.h"
#include "engine/input/gamepad/FlxGamepadModel.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"
#include "engine/util/IFlxDestroyable.h"
#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace platform::ui {
class GameInputDevice;
}

namespace zazovu::math {
class FlxPoint;
}

namespace zazovu::input::gamepad {

namespace lists {
class FlxGamepadButtonList;
class FlxGamepadAnalogList;
class FlxGamepadMotionValueList;
class FlxGamepadPointerValueList;
}  // namespace lists

class FlxGamepadManager;

// One connected game controller: each frame it turns its device's control values into the
// states of its raw ids (a control drives the raw id of its own index, and a stick crossing its
// digital threshold presses that direction's raw id), and it answers by logical id through the
// mapping of its model, with a dead zone per axis or per stick.
class FlxGamepad : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxGamepad)
public:
    using S = FlxInputState;

    rt::Int id = 0;
    FlxGamepadModel model = FlxGamepadModel::XINPUT;
    // The model the pad was made with; set_model leaves it.
    FlxGamepadModel detectedModel = FlxGamepadModel::XINPUT;
    rt::Ref<mappings::FlxGamepadMapping> mapping;
    bool connected = true;
    // Null: none known.
    std::optional<FlxGamepadAttachment> attachment;
    FlxGamepadDeadZoneMode deadZoneMode = FlxGamepadDeadZoneMode::INDEPENDENT_AXES;
    rt::Ref<lists::FlxGamepadButtonList> pressed;
    rt::Ref<lists::FlxGamepadButtonList> released;
    rt::Ref<lists::FlxGamepadButtonList> justPressed;
    rt::Ref<lists::FlxGamepadButtonList> justReleased;
    rt::Ref<lists::FlxGamepadAnalogList> analog;
    rt::Ref<lists::FlxGamepadMotionValueList> motion;
    rt::Ref<lists::FlxGamepadPointerValueList> pointer;
    // Six zeros, set back to zeros by reset.
    rt::List<rt::Float> axis;
    bool axisActive = false;
    // The manager that made the pad (a raw back link: the manager outlives its pads).
    FlxGamepadManager* manager = nullptr;
    rt::Float _deadZone = 0.15;
    rt::Ref<platform::ui::GameInputDevice> _device;
    // By raw id, made the first time a raw id is touched.
    rt::List<rt::Ref<FlxGamepadButton>> buttons;

    // No model means XINPUT.
    void construct(rt::Int ID, FlxGamepadManager* owner, std::optional<FlxGamepadModel> withModel = std::nullopt,
                   std::optional<FlxGamepadAttachment> withAttachment = std::nullopt);

    FlxGamepadModel set_model(FlxGamepadModel value);
    std::optional<FlxGamepadAttachment> set_attachment(std::optional<FlxGamepadAttachment> value);
    // The manager's global dead zone when it has one, else the pad's own.
    rt::Float get_deadZone() const;
    rt::Float set_deadZone(rt::Float value) { return _deadZone = value; }
    std::optional<std::string> get_name() const;

    // By logical id. ANY: some button has the state; NONE: no button has it.
    bool checkStatus(rt::Int ID, rt::Int status);
    bool checkButtonArrayState(const rt::List<rt::Int>& IDs, rt::Int status);
    bool anyPressed(const rt::List<rt::Int>& IDs) { return checkButtonArrayState(IDs, S::PRESSED); }
    bool anyJustPressed(const rt::List<rt::Int>& IDs) { return checkButtonArrayState(IDs, S::JUST_PRESSED); }
    bool anyJustReleased(const rt::List<rt::Int>& IDs) { return checkButtonArrayState(IDs, S::JUST_RELEASED); }
    std::optional<std::string> getInputLabel(rt::Int ID);

    // By raw id; a raw id without a button never has a state.
    rt::Ref<FlxGamepadButton> getButton(rt::Int rawID);
    bool checkStatusRaw(rt::Int rawID, rt::Int status) const;
    bool checkButtonArrayStateRaw(const rt::List<rt::Int>& rawIDs, rt::Int status);
    bool anyPressedRaw(const rt::List<rt::Int>& rawIDs) { return checkButtonArrayStateRaw(rawIDs, S::PRESSED); }
    bool anyJustPressedRaw(const rt::List<rt::Int>& rawIDs) { return checkButtonArrayStateRaw(rawIDs, S::JUST_PRESSED); }
    bool anyJustReleasedRaw(const rt::List<rt::Int>& rawIDs) { return checkButtonArrayStateRaw(rawIDs, S::JUST_RELEASED); }
    bool anyButton(rt::Int state = S::PRESSED) const;
    // Some button held or just pressed, or some entry of `axis` not 0.
    bool anyInput() const;

    // The first raw id (in raw order) in exactly that state, else -1. "Pressed" counts a just
    // pressed one too.
    rt::Int firstJustPressedRawID() const;
    rt::Int firstJustReleasedRawID() const;
    rt::Int firstPressedRawID() const;
    // The same as logical ids, passing over raw ids the mapping gives no logical id (a stick's
    // own axis, a touchpad), so a stick push reads as its direction; NONE when none qualifies.
    rt::Int firstJustPressedID() const;
    rt::Int firstJustReleasedID() const;
    rt::Int firstPressedID() const;

    rt::Float getAxisValue(rt::Int axisID) const;
    rt::Float applyAxisFlip(rt::Float value, rt::Int axisID) const;
    // A mapped axis (a trigger), 0 inside the dead zone.
    rt::Float getAxis(rt::Int AxisButtonID);
    rt::Float getAxisRaw(rt::Int RawAxisID) const;
    rt::Float getAnalogAxisValueIndependent(rt::Int RawAxisID) const { return getAxisRaw(RawAxisID); }
    rt::Float getAnalogAxisValueCircular(const FlxGamepadAnalogStick* stick, rt::Int axisID) const;
    rt::Float getAnalogXAxisValue(const rt::Ref<FlxGamepadAnalogStick>& stick) const { return stickAxis(stick.get(), true); }
    rt::Float getAnalogYAxisValue(const rt::Ref<FlxGamepadAnalogStick>& stick) const { return stickAxis(stick.get(), false); }
    rt::Float getXAxisRaw(const rt::Ref<FlxGamepadAnalogStick>& stick) const { return stickAxis(stick.get(), true); }
    rt::Float getYAxisRaw(const rt::Ref<FlxGamepadAnalogStick>& stick) const { return stickAxis(stick.get(), false); }
    rt::Float getXAxis(rt::Int AxesButtonID) const;
    rt::Float getYAxis(rt::Int AxesButtonID) const;
    // A point from the pool holding the stick's x and y; the caller puts it back.
    rt::Ref<math::FlxPoint> getAnalogAxes(rt::Int AxesButtonID) const;
    bool isAxisForAnalogStick(rt::Int axisIndex) const { return stickOfAxis(axisIndex) != nullptr; }
    rt::Ref<FlxGamepadAnalogStick> getAnalogStickByAxis(rt::Int axisIndex) const;
    // The stick x or y of a stick (0 for none), cut by the dead zone in the pad's mode.
    rt::Float stickAxis(const FlxGamepadAnalogStick* stick, bool xAxis) const;

    void update();
    void reset();
    void destroy() override;
    std::string toString() override;

    void handleAxisMove(rt::Int axis, rt::Float newValue, rt::Float oldValue);
    void handleAxisMoveSub(const FlxGamepadAnalogStick& stick, rt::Int axis, rt::Float value, rt::Float oldValue, rt::Float sign = 1);
    rt::Ref<mappings::FlxGamepadMapping> createMappingForModel(FlxGamepadModel forModel);

private:
    FlxGamepadAnalogStick* stickOfAxis(rt::Int axisIndex) const;
    FlxGamepadButton* buttonAt(rt::Int rawID) const;
    template <class Test>
    rt::Int firstRawID(Test test) const;
    template <class Test>
    rt::Int firstID(Test test) const;
};

}  // namespace zazovu::input::gamepad
