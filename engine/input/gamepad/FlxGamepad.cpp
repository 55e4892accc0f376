/*
 * Turns a device's raw control values into buttons with press states and answers questions about
 * them by raw or logical id. Each update reads every control, lets stick movement press and
 * release direction buttons, stores the new values and finally steps all buttons. Logical ids pass
 * through the mapping, which depends on model and attachment, to reach raw indexes in the button
 * list. Axis questions read the device directly at the time of the call and apply the dead zone in
 * force. After destroy the lists are null, and the methods that use them test for that.
 */
#include "engine/input/gamepad/FlxGamepad.h"

#include <cmath>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadAnalogList.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/gamepad/lists/FlxGamepadMotionValueList.h"
#include "engine/input/gamepad/lists/FlxGamepadPointerValueList.h"
#include "engine/input/gamepad/mappings/LogitechMapping.h"
#include "engine/input/gamepad/mappings/MFiMapping.h"
#include "engine/input/gamepad/mappings/MayflashWiiRemoteMapping.h"
#include "engine/input/gamepad/mappings/OUYAMapping.h"
#include "engine/input/gamepad/mappings/PS4Mapping.h"
#include "engine/input/gamepad/mappings/PSVitaMapping.h"
#include "engine/input/gamepad/mappings/SwitchJoyconLeftMapping.h"
#include "engine/input/gamepad/mappings/SwitchJoyconRightMapping.h"
#include "engine/input/gamepad/mappings/SwitchProMapping.h"
#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"
#include "engine/input/gamepad/mappings/XInputMapping.h"
#include "engine/math/FlxPoint.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"
#include "platform/ui/GameInputDevice.h"

namespace zazovu::input::gamepad {

using ID = FlxGamepadInputID;

// The attachment must be stored before the mapping is created, because createMappingForModel reads
// it. Without a model the pad counts as XINPUT.
void FlxGamepad::construct(rt::Int ID, FlxGamepadManager* owner, std::optional<FlxGamepadModel> withModel,
                           std::optional<FlxGamepadAttachment> withAttachment) {
    id = ID;
    manager = owner;
    connected = true;
    attachment = withAttachment;
    // This is the pad's own dead zone; a global one on the manager takes precedence in
    // get_deadZone.
    _deadZone = 0.15;
    deadZoneMode = FlxGamepadDeadZoneMode::INDEPENDENT_AXES;
    axis = rt::newList<rt::Float>({0, 0, 0, 0, 0, 0});
    // The list starts empty and getButton fills it on demand.
    buttons = rt::newList<rt::Ref<FlxGamepadButton>>();
    pressed = rt::make<lists::FlxGamepadButtonList>(S::PRESSED, this);
    released = rt::make<lists::FlxGamepadButtonList>(S::RELEASED, this);
    justPressed = rt::make<lists::FlxGamepadButtonList>(S::JUST_PRESSED, this);
    justReleased = rt::make<lists::FlxGamepadButtonList>(S::JUST_RELEASED, this);
    analog = rt::make<lists::FlxGamepadAnalogList>(this);
    motion = rt::make<lists::FlxGamepadMotionValueList>(this);
    pointer = rt::make<lists::FlxGamepadPointerValueList>(this);
    model = withModel.value_or(FlxGamepadModel::XINPUT);
    mapping = createMappingForModel(model);
    // Keeps the model the pad started with; set_model changes only the current one.
    detectedModel = model;
}

// Builds a new mapping without touching the pad's own, so it can be called for a model the pad
// does not use. The result is never null.
rt::Ref<mappings::FlxGamepadMapping> FlxGamepad::createMappingForModel(FlxGamepadModel forModel) {
    using namespace mappings;
    // A pad without a known attachment reads as one with none, so that a Wii remote on its own
    // gets its cross pad.
    FlxGamepadAttachment with = attachment.value_or(FlxGamepadAttachment::NONE);
    switch (forModel) {
        // The platform presents every controller in the standard layout, whose numbering the
        // Logitech table does not follow (its buttons share raw ids 0 to 3 with the stick
        // axes): a Logitech pad is read through the XInput table.
        case FlxGamepadModel::LOGITECH:
            return rt::make<XInputMapping>(with);
        case FlxGamepadModel::OUYA:
            return rt::make<OUYAMapping>(with);
        case FlxGamepadModel::PS4:
            return rt::make<PS4Mapping>(with);
        case FlxGamepadModel::PSVITA:
            return rt::make<PSVitaMapping>(with);
        case FlxGamepadModel::XINPUT:
            return rt::make<XInputMapping>(with);
        case FlxGamepadModel::MAYFLASH_WII_REMOTE:
            return rt::make<MayflashWiiRemoteMapping>(with);
        case FlxGamepadModel::WII_REMOTE:
            return rt::make<WiiRemoteMapping>(with);
        case FlxGamepadModel::MFI:
            return rt::make<MFiMapping>(with);
        case FlxGamepadModel::SWITCH_PRO:
            return rt::make<SwitchProMapping>(with);
        case FlxGamepadModel::SWITCH_JOYCON_LEFT:
            return rt::make<SwitchJoyconLeftMapping>(with);
        case FlxGamepadModel::SWITCH_JOYCON_RIGHT:
            return rt::make<SwitchJoyconRightMapping>(with);
        // An unrecognized pad is read through the XInput table too.
        case FlxGamepadModel::UNKNOWN:
            return rt::make<XInputMapping>(with);
    }
    return rt::make<XInputMapping>(with);
}

// The mapping is replaced, and nothing set on the old one is carried over. Pointers to the old
// mapping's sticks must not be kept across this call.
FlxGamepadModel FlxGamepad::set_model(FlxGamepadModel value) {
    model = value;
    mapping = createMappingForModel(value);
    return model;
}

std::optional<FlxGamepadAttachment> FlxGamepad::set_attachment(std::optional<FlxGamepadAttachment> value) {
    attachment = value;
    // The pad keeps an empty attachment as empty, while the mapping is told NONE. The mapping is
    // updated in place, unlike in set_model.
    if (mapping) mapping->set_attachment(value.value_or(FlxGamepadAttachment::NONE));
    return attachment;
}

// With a global dead zone of 0.3 and an own one of 0.15, the answer is 0.3. The own value counts
// only when there is no manager or no global setting.
rt::Float FlxGamepad::get_deadZone() const {
    if (manager && manager->globalDeadZone) return *manager->globalDeadZone;
    return _deadZone;
}

std::optional<std::string> FlxGamepad::get_name() const {
    if (!_device) return std::nullopt;
    return _device->name;
}

// Looks a button up without creating it, so the answer may be null, and the pointer is only
// borrowed.
FlxGamepadButton* FlxGamepad::buttonAt(rt::Int rawID) const {
    // The unsigned cast lets one comparison reject both ends: -1 turns into 4294967295, which is
    // past any list size in use.
    if (!buttons || static_cast<std::uint32_t>(rawID) >= buttons->size()) return nullptr;
    return (*buttons)[static_cast<size_t>(rawID)].get();
}

// A button that was never created answers false for every status, RELEASED included.
bool FlxGamepad::checkStatusRaw(rt::Int rawID, rt::Int status) const {
    auto* button = buttonAt(rawID);
    return button && button->hasState(status);
}

// ANY and NONE are settled before the mapping is consulted, since they name no single button. NONE
// means that no button at all has the status.
bool FlxGamepad::checkStatus(rt::Int ID, rt::Int status) {
    if (ID == ID::ANY) return anyButton(status);
    if (ID == ID::NONE) return !anyButton(status);
    return mapping && checkStatusRaw(mapping->getRawID(ID), status);
}

// One match is enough; a null or empty list answers false.
bool FlxGamepad::checkButtonArrayState(const rt::List<rt::Int>& IDs, rt::Int status) {
    if (!IDs) return false;
    for (rt::Int ID : *IDs)
        if (checkStatus(ID, status)) return true;
    return false;
}

bool FlxGamepad::checkButtonArrayStateRaw(const rt::List<rt::Int>& rawIDs, rt::Int status) {
    if (!rawIDs) return false;
    for (rt::Int raw : *rawIDs)
        if (checkStatusRaw(raw, status)) return true;
    return false;
}

std::optional<std::string> FlxGamepad::getInputLabel(rt::Int ID) { return mapping ? mapping->getInputLabel(ID) : std::nullopt; }

// Creates the button when it is missing. Asking for raw id 7 in a list of 3 grows it to 8 and
// leaves slots 3 to 6 null, which is why loops over the list test each entry. A negative id gives
// null.
rt::Ref<FlxGamepadButton> FlxGamepad::getButton(rt::Int rawID) {
    if (rawID < 0 || !buttons) return nullptr;
    if (static_cast<size_t>(rawID) >= buttons->size()) buttons->resize(static_cast<size_t>(rawID) + 1);
    auto& slot = (*buttons)[static_cast<size_t>(rawID)];
    if (!slot) slot = rt::make<FlxGamepadButton>(rawID);
    return slot;
}

bool FlxGamepad::anyButton(rt::Int state) const {
    if (!buttons) return false;
    for (auto& button : *buttons)
        if (button && button->hasState(state)) return true;
    return false;
}

// Axis entries are compared with exactly zero, so no dead zone applies to them.
bool FlxGamepad::anyInput() const {
    if (anyButton(S::PRESSED)) return true;
    if (axis)
        for (rt::Float value : *axis)
            if (value != 0) return true;
    return false;
}

// Walks the list in index order, so the lowest matching slot wins; -1 means no match.
template <class Test>
rt::Int FlxGamepad::firstRawID(Test test) const {
    if (buttons)
        for (auto& button : *buttons)
            if (button && test(*button)) return button->ID;
    return -1;
}

// A matching button without a logical id does not end the search. If raw 2 and raw 5 both match
// and raw 2 maps to NONE, the answer is the logical id of raw 5.
template <class Test>
rt::Int FlxGamepad::firstID(Test test) const {
    if (buttons && mapping)
        for (auto& button : *buttons) {
            if (!button || !test(*button)) continue;
            if (rt::Int logical = mapping->getID(button->ID); logical != ID::NONE) return logical;
        }
    return ID::NONE;
}

namespace {
// The two just-states are compared exactly with the current state.
bool isJustPressed(const FlxGamepadButton& b) { return b.current == FlxInputState::JUST_PRESSED; }
bool isJustReleased(const FlxGamepadButton& b) { return b.current == FlxInputState::JUST_RELEASED; }
// Leaves the decision to hasState, as checkStatusRaw does, so both agree on what counts as
// pressed.
bool isPressed(const FlxGamepadButton& b) { return b.hasState(FlxInputState::PRESSED); }
}  // namespace

rt::Int FlxGamepad::firstJustPressedRawID() const { return firstRawID(isJustPressed); }
rt::Int FlxGamepad::firstJustReleasedRawID() const { return firstRawID(isJustReleased); }
rt::Int FlxGamepad::firstPressedRawID() const { return firstRawID(isPressed); }
rt::Int FlxGamepad::firstJustPressedID() const { return firstID(isJustPressed); }
rt::Int FlxGamepad::firstJustReleasedID() const { return firstID(isJustReleased); }
rt::Int FlxGamepad::firstPressedID() const { return firstID(isPressed); }

// The left stick is tried first. The pointer belongs to the mapping and is valid only as long as
// that mapping is; getAnalogStickByAxis hands out a counted reference instead.
FlxGamepadAnalogStick* FlxGamepad::stickOfAxis(rt::Int axisIndex) const {
    if (!mapping) return nullptr;
    for (auto* stick : {mapping->leftStick.get(), mapping->rightStick.get()})
        if (stick && (axisIndex == stick->x || axisIndex == stick->y)) return stick;
    return nullptr;
}

rt::Ref<FlxGamepadAnalogStick> FlxGamepad::getAnalogStickByAxis(rt::Int axisIndex) const {
    auto* stick = stickOfAxis(axisIndex);
    return stick ? stick->self<FlxGamepadAnalogStick>() : nullptr;
}

rt::Float FlxGamepad::getAxisValue(rt::Int axisID) const {
    if (axisID == -1) return 0;
    rt::Float v = _device ? _device->controlValue(axisID) : 0;
    if (mapping && isAxisForAnalogStick(axisID) && mapping->isAxisFlipped(axisID)) return -v;
    return v;
}

// Does not check that the axis belongs to a stick; update calls handleAxisMove for stick axes
// only.
rt::Float FlxGamepad::applyAxisFlip(rt::Float value, rt::Int axisID) const {
    return mapping && mapping->isAxisFlipped(axisID) ? -value : value;
}

rt::Float FlxGamepad::getAxisRaw(rt::Int RawAxisID) const {
    rt::Float v = getAxisValue(RawAxisID);
    // The value is cut off, not rescaled: with a dead zone of 0.15, a reading of 0.15 gives 0 and
    // 0.16 stays 0.16.
    return std::abs(v) > get_deadZone() ? v : 0;
}

rt::Float FlxGamepad::getAxis(rt::Int AxisButtonID) { return mapping ? getAxisRaw(mapping->getRawID(AxisButtonID)) : 0; }

// Judges the stick by its distance from the centre, not by one axis. With x and y both 0.12 and a
// dead zone of 0.15, the distance is about 0.17, so 0.12 is returned, where getAxisRaw would give
// 0.
rt::Float FlxGamepad::getAnalogAxisValueCircular(const FlxGamepadAnalogStick* stick, rt::Int axisID) const {
    if (!stick) return 0;
    rt::Float x = getAxisValue(stick->x), y = getAxisValue(stick->y);
    return std::sqrt(x * x + y * y) > get_deadZone() ? getAxisValue(axisID) : 0;
}

// A null stick reads 0, so callers can pass on a failed lookup unchecked.
rt::Float FlxGamepad::stickAxis(const FlxGamepadAnalogStick* stick, bool xAxis) const {
    if (!stick) return 0;
    rt::Int raw = xAxis ? stick->x : stick->y;
    if (deadZoneMode == FlxGamepadDeadZoneMode::CIRCULAR) return getAnalogAxisValueCircular(stick, raw);
    return getAnalogAxisValueIndependent(raw);
}

rt::Float FlxGamepad::getXAxis(rt::Int AxesButtonID) const { return mapping ? stickAxis(mapping->analogStick(AxesButtonID), true) : 0; }
rt::Float FlxGamepad::getYAxis(rt::Int AxesButtonID) const { return mapping ? stickAxis(mapping->analogStick(AxesButtonID), false) : 0; }

// Without a mapping or a matching stick the point is (0, 0).
rt::Ref<math::FlxPoint> FlxGamepad::getAnalogAxes(rt::Int AxesButtonID) const {
    auto* stick = mapping ? mapping->analogStick(AxesButtonID) : nullptr;
    return math::FlxPoint::get(stickAxis(stick, true), stickAxis(stick, false));
}

// Without a device the buttons are not stepped either and keep their states.
void FlxGamepad::update() {
    if (!_device || !buttons) return;
    const rt::Int controls = _device->get_numControls();
    // Read once, so all controls in this pass are measured against the same dead zone.
    const rt::Float zone = get_deadZone();
    for (rt::Int i = 0; i < controls; ++i) {
        rt::Float c = _device->controlValue(i);
        FlxGamepadButton* button = buttonAt(i);
        // The pointer stays good even if a later getButton grows the list, because the list holds
        // references and the button itself does not move.
        if (!button) button = getButton(i).get();
        // Must come before the value is overwritten, since a threshold crossing is found by
        // comparing the old reading with the new one.
        if (isAxisForAnalogStick(i)) handleAxisMove(i, c, button->value);
        button->value = c;
        // The sign does not matter, and a reading exactly on the dead zone changes nothing. With
        // 0.15, a value of 0.1 releases, 0.2 or -0.2 presses, and 0.15 leaves the button as it
        // was.
        if (std::abs(c) < zone)
            button->release();
        else if (std::abs(c) > zone)
            button->press();
    }
    // The pad's buttons step as plain inputs (no class overrides the step).
    for (auto& button : *buttons)
        if (button) button->FlxInput::update();
}

void FlxGamepad::handleAxisMove(rt::Int axisIndex, rt::Float newValue, rt::Float oldValue) {
    newValue = applyAxisFlip(newValue, axisIndex);
    oldValue = applyAxisFlip(oldValue, axisIndex);
    auto* stick = stickOfAxis(axisIndex);
    if (!stick || stick->mode == FlxAnalogToDigitalMode::ONLY_ANALOG) return;
    handleAxisMoveSub(*stick, axisIndex, newValue, oldValue, 1);
    handleAxisMoveSub(*stick, axisIndex, newValue, oldValue, -1);
}

// Handles one direction of one axis; sign turns the value so that movement in that direction
// counts as positive. After flipping, negative y means up.
void FlxGamepad::handleAxisMoveSub(const FlxGamepadAnalogStick& stick, rt::Int axisIndex, rt::Float value, rt::Float oldValue,
                                   rt::Float sign) {
    rt::Int direction = -1;
    if (axisIndex == stick.x)
        direction = sign < 0 ? stick.rawLeft : stick.rawRight;
    else if (axisIndex == stick.y)
        direction = sign < 0 ? stick.rawUp : stick.rawDown;
    const rt::Float t = stick.digitalThreshold, s = sign * value, s0 = sign * oldValue;
    // Only a crossing acts, so a held stick does not press again. With a threshold of 0.5, 0.3 to
    // 0.7 presses, 0.7 to 0.9 does nothing, and 0.7 to 0.5 releases, as the threshold itself
    // counts as inside.
    bool crossedOut = s > t && s0 <= t, crossedIn = s <= t && s0 > t;
    // A negative direction means the stick has no button for that side.
    if ((!crossedOut && !crossedIn) || direction < 0) return;
    FlxGamepadButton* button = buttonAt(direction);
    // A direction button need not match a device control, so it may not exist before the first
    // crossing.
    if (!button) button = getButton(direction).get();
    if (crossedOut)
        button->press();
    else
        button->release();
}

// Existing buttons and the mapping are kept; only their states and the axis entries are cleared.
void FlxGamepad::reset() {
    if (buttons)
        for (auto& button : *buttons)
            if (button) button->reset();
    if (axis)
        for (auto& value : *axis) value = 0;
}

// Dropping the lists makes update return at once, status checks answer false and getButton give
// null. With the manager gone, get_deadZone falls back to the pad's own value.
void FlxGamepad::destroy() {
    connected = false;
    buttons = nullptr;
    axis = nullptr;
    manager = nullptr;
}

std::string FlxGamepad::toString() {
    using util::LabelValuePair;
    // Shows the dead zone in force, which may be the manager's and not the pad's own.
    return util::FlxStringUtil::getDebugString({LabelValuePair::weak("id", id), LabelValuePair::weak("model", rt::toDynamic(model)),
                                                LabelValuePair::weak("deadZone", get_deadZone())});
}

}  // namespace zazovu::input::gamepad

using zazovu::input::gamepad::FlxGamepad;
using zazovu::input::gamepad::FlxGamepadButton;

RT_REGISTER(FlxGamepadButton, "zazovu.input.gamepad.FlxGamepadButton", zazovu::input::FlxInput) { RT_FIELD(c, value); }

// Model and attachment are registered as properties with setters, not as plain fields, so that the
// mapping follows when they are assigned through reflection.
RT_REGISTER(FlxGamepad, "zazovu.input.gamepad.FlxGamepad", rt::Object) {
    RT_FIELD(c, id);
    RT_PROPERTY_SET(c, model);
    RT_FIELD(c, detectedModel);
    RT_FIELD(c, mapping);
    RT_FIELD(c, connected);
    RT_PROPERTY_SET(c, attachment);
    RT_COMPUTED(c, deadZone);
    RT_FIELD(c, deadZoneMode);
    RT_FIELD(c, pressed);
    RT_FIELD(c, released);
    RT_FIELD(c, justPressed);
    RT_FIELD(c, justReleased);
    RT_FIELD(c, analog);
    RT_FIELD(c, motion);
    RT_FIELD(c, pointer);
    RT_FIELD(c, axis);
    RT_FIELD(c, axisActive);
    RT_FIELD(c, _deadZone);
    RT_FIELD(c, _device);
    RT_FIELD(c, buttons);
    RT_COMPUTED_GET(c, name);
    RT_METHOD(c, set_model);
    RT_METHOD(c, set_attachment);
    RT_METHOD(c, get_deadZone);
    RT_METHOD(c, set_deadZone);
    RT_METHOD(c, checkStatus);
    RT_METHOD(c, checkButtonArrayState);
    RT_METHOD(c, anyPressed);
    RT_METHOD(c, anyJustPressed);
    RT_METHOD(c, anyJustReleased);
    RT_METHOD(c, getInputLabel);
    RT_METHOD(c, getButton);
    RT_METHOD(c, checkStatusRaw);
    RT_METHOD(c, checkButtonArrayStateRaw);
    RT_METHOD(c, anyPressedRaw);
    RT_METHOD(c, anyJustPressedRaw);
    RT_METHOD(c, anyJustReleasedRaw);
    RT_METHOD(c, anyButton);
    RT_METHOD(c, anyInput);
    RT_METHOD(c, firstJustPressedRawID);
    RT_METHOD(c, firstJustReleasedRawID);
    RT_METHOD(c, firstPressedRawID);
    RT_METHOD(c, firstJustPressedID);
    RT_METHOD(c, firstJustReleasedID);
    RT_METHOD(c, firstPressedID);
    RT_METHOD(c, getAxisValue);
    RT_METHOD(c, applyAxisFlip);
    RT_METHOD(c, getAxis);
    RT_METHOD(c, getAxisRaw);
    RT_METHOD(c, getAnalogAxisValueIndependent);
    // Bound by hand because the method takes a plain stick pointer. The local reference keeps the
    // stick alive during the call; a missing stick yields 0 and a missing axis id counts as 0.
    c.method("getAnalogAxisValueCircular", [](FlxGamepad& pad, const std::vector<rt::Dynamic>& a) {
        auto stick = a.size() > 0 ? a[0].as<zazovu::input::gamepad::FlxGamepadAnalogStick>() : nullptr;
        return rt::Dynamic(pad.getAnalogAxisValueCircular(stick.get(), a.size() > 1 ? a[1].asInt() : 0));
    });
    RT_METHOD(c, getAnalogXAxisValue);
    RT_METHOD(c, getAnalogYAxisValue);
    RT_METHOD(c, getXAxisRaw);
    RT_METHOD(c, getYAxisRaw);
    RT_METHOD(c, getXAxis);
    RT_METHOD(c, getYAxis);
    RT_METHOD(c, getAnalogAxes);
    RT_METHOD(c, isAxisForAnalogStick);
    RT_METHOD(c, getAnalogStickByAxis);
    RT_METHOD(c, update);
    RT_METHOD(c, reset);
    RT_METHOD(c, destroy);
    RT_METHOD(c, handleAxisMove);
    RT_METHOD(c, createMappingForModel);
}
