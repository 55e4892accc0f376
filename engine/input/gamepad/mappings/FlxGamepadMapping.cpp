/*
 * Gives the base behaviour of a controller mapping: a model that maps nothing, has no sticks and
 * labels inputs from one shared table. Construction resets the fields and then hands over to the
 * virtual initValues, where a derived model installs its sticks. Labels depend on the id lookup:
 * getInputLabel first asks the virtual getRawID, so a model that overrides only the lookups still
 * gets labels for the inputs it maps. The class and its manufacturer enum are registered for
 * reflection at the end.
 */
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"

namespace zazovu::input::gamepad::mappings {

void FlxGamepadMapping::construct(std::optional<FlxGamepadAttachment> withAttachment) {
    attachment = FlxGamepadAttachment::NONE;
    supportsMotion = false;
    supportsPointer = false;
    leftStick = rightStick = nullptr;
    manufacturer.reset();
    if (withAttachment) set_attachment(*withAttachment);
    // Runs last, so what a model sets here is not wiped by the resets above.
    initValues();
}

rt::Int FlxGamepadMapping::getID(rt::Int) { return FlxGamepadInputID::NONE; }

// The -1 also makes getInputLabel return nothing for any id until a model overrides this.
rt::Int FlxGamepadMapping::getRawID(rt::Int) { return -1; }

// Stores the value and hands it back; the sticks and support flags stay as they were, so a model
// whose layout depends on the attachment has to override this.
FlxGamepadAttachment FlxGamepadMapping::set_attachment(FlxGamepadAttachment value) { return attachment = value; }

std::optional<std::string> FlxGamepadMapping::getInputLabel(rt::Int id) {
    // An unmapped input has no label even if the base table has one: a model whose getRawID gives
    // -1 for GUIDE yields null, not "guide".
    if (getRawID(id) == -1) return std::nullopt;
    const char* label = baseLabel(id);
    return label ? std::optional<std::string>(label) : std::nullopt;
}

rt::Ref<FlxGamepadAnalogStick> FlxGamepadMapping::getAnalogStick(rt::Int ID) {
    if (ID == FlxGamepadInputID::LEFT_ANALOG_STICK) return leftStick;
    if (ID == FlxGamepadInputID::RIGHT_ANALOG_STICK) return rightStick;
    return nullptr;
}

FlxGamepadAnalogStick* FlxGamepadMapping::analogStick(rt::Int ID) const {
    if (ID == FlxGamepadInputID::LEFT_ANALOG_STICK) return leftStick.get();
    if (ID == FlxGamepadInputID::RIGHT_ANALOG_STICK) return rightStick.get();
    return nullptr;
}

const char* FlxGamepadMapping::baseLabel(rt::Int id) {
    using ID = FlxGamepadInputID;
    // Independent of the model, so DPAD has the label "dpad" here although getInputLabel gives it
    // only when the model has a raw id for DPAD. LEFT_TRIGGER ("lt") and LEFT_TRIGGER_BUTTON
    // ("l2-click") are separate inputs with separate labels.
    switch (id) {
        case ID::A:
            return "a";
        case ID::B:
            return "b";
        case ID::X:
            return "x";
        case ID::Y:
            return "y";
        case ID::LEFT_SHOULDER:
            return "lb";
        case ID::RIGHT_SHOULDER:
            return "rb";
        case ID::BACK:
            return "back";
        case ID::START:
            return "start";
        case ID::LEFT_STICK_CLICK:
            return "ls-click";
        case ID::RIGHT_STICK_CLICK:
            return "rs-click";
        case ID::GUIDE:
            return "guide";
        case ID::DPAD_UP:
            return "up";
        case ID::DPAD_DOWN:
            return "down";
        case ID::DPAD_LEFT:
            return "left";
        case ID::DPAD_RIGHT:
            return "right";
        case ID::LEFT_TRIGGER_BUTTON:
            return "l2-click";
        case ID::RIGHT_TRIGGER_BUTTON:
            return "r2-click";
        case ID::LEFT_TRIGGER:
            return "lt";
        case ID::RIGHT_TRIGGER:
            return "rt";
        case ID::LEFT_ANALOG_STICK:
            return "ls";
        case ID::RIGHT_ANALOG_STICK:
            return "rs";
        case ID::DPAD:
            return "dpad";
        case ID::LEFT_STICK_DIGITAL_UP:
            return "ls-up";
        case ID::LEFT_STICK_DIGITAL_RIGHT:
            return "ls-right";
        case ID::LEFT_STICK_DIGITAL_DOWN:
            return "ls-down";
        case ID::LEFT_STICK_DIGITAL_LEFT:
            return "ls-left";
        case ID::RIGHT_STICK_DIGITAL_UP:
            return "rs-up";
        case ID::RIGHT_STICK_DIGITAL_RIGHT:
            return "rs-right";
        case ID::RIGHT_STICK_DIGITAL_DOWN:
            return "rs-down";
        case ID::RIGHT_STICK_DIGITAL_LEFT:
            return "rs-left";
        default:
            return nullptr;
    }
}

std::string toString(Manufacturer value) { return "Manufacturer." + rt::enumName(value); }

}  // namespace zazovu::input::gamepad::mappings

RT_REGISTER_ENUM(zazovu::input::gamepad::mappings::Manufacturer)

RT_REGISTER(zazovu::input::gamepad::mappings::FlxGamepadMapping, "zazovu.input.gamepad.mappings.FlxGamepadMapping", rt::Object) {
    RT_FIELD(c, supportsMotion);
    RT_FIELD(c, supportsPointer);
    RT_FIELD(c, leftStick);
    RT_FIELD(c, rightStick);
    RT_PROPERTY_SET(c, attachment);
    RT_FIELD(c, manufacturer);
    RT_METHOD(c, initValues);
    RT_METHOD(c, getID);
    RT_METHOD(c, getRawID);
    RT_METHOD(c, isAxisFlipped);
    RT_METHOD(c, isAxisForMotion);
    RT_METHOD(c, set_attachment);
    RT_METHOD(c, getInputLabel);
    RT_METHOD(c, getAnalogStick);
}
