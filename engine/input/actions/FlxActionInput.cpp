/*
 * Holds the rule that matches an input's state against its trigger, and registers the base input
 * types with the runtime under their names. The base check never fires, so a concrete input has to
 * override it, and the analog ones build their answer on compareState.
 */
#include "engine/input/actions/FlxActionInput.h"

#include "engine/input/actions/FlxAction.h"

namespace zazovu::input::actions {

// The names and the model are not quoted, so the text is for reading and is not valid JSON.
std::string FlxInputDeviceObject::toString() {
    return "{device:" + rt::enumName(device) + ",id:" + std::to_string(id) + ",model:" + model + "}";
}

bool FlxActionInput::check(const rt::Ref<FlxAction>&) { return false; }

bool FlxActionInput::compareState(rt::Int trigger, rt::Int state) {
    switch (trigger) {
        // The two JUST triggers need an exact match, so a key that is held on, in state PRESSED,
        // no longer satisfies JUST_PRESSED, while trigger PRESSED accepts both states.
        case FlxInputState::JUST_PRESSED:
            return state == FlxInputState::JUST_PRESSED;
        case FlxInputState::PRESSED:
            return state == FlxInputState::PRESSED || state == FlxInputState::JUST_PRESSED;
        case FlxInputState::RELEASED:
            return state == FlxInputState::RELEASED || state == FlxInputState::JUST_RELEASED;
        case FlxInputState::JUST_RELEASED:
            return state == FlxInputState::JUST_RELEASED;
        default:
            return false;
    }
}

}  // namespace zazovu::input::actions

using namespace zazovu::input::actions;

RT_REGISTER_ENUM(zazovu::input::actions::FlxInputType)
RT_REGISTER_ENUM(zazovu::input::actions::FlxInputDevice)

namespace {
// Registration takes an address, so the constants are copied into variables. The C++ code goes on
// using the constants themselves.
rt::Int deviceAll = FlxInputDeviceID::ALL;
rt::Int deviceFirstActive = FlxInputDeviceID::FIRST_ACTIVE;
rt::Int deviceNone = FlxInputDeviceID::NONE;
bool compareStateByName(rt::Int trigger, rt::Int state) { return FlxActionInput::compareState(trigger, state); }
}  // namespace

RT_REGISTER(zazovu::input::actions::FlxInputDeviceID, "zazovu.input.actions.FlxInputDeviceID", rt::Object) {
    c.staticProperty("ALL", &deviceAll, nullptr, nullptr);
    c.staticProperty("FIRST_ACTIVE", &deviceFirstActive, nullptr, nullptr);
    c.staticProperty("NONE", &deviceNone, nullptr, nullptr);
}

RT_REGISTER(zazovu::input::actions::FlxInputDeviceObject, "zazovu.input.actions.FlxInputDeviceObject", rt::Object) {
    RT_FIELD(c, device);
    RT_FIELD(c, id);
    RT_FIELD(c, model);
    RT_METHOD(c, toString);
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        // An index past the end gives an empty Dynamic, so short argument lists are not read out
        // of range.
        auto arg = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
        return rt::make<FlxInputDeviceObject>(rt::fromDynamic<FlxInputDevice>(arg(0)), arg(1).asInt(),
                                              rt::fromDynamic<std::optional<std::string>>(arg(2)));
    });
}

RT_REGISTER(zazovu::input::actions::FlxActionInput, "zazovu.input.actions.FlxActionInput", rt::Object) {
    RT_FIELD(c, type);
    RT_FIELD(c, device);
    RT_FIELD(c, deviceID);
    RT_FIELD(c, destroyed);
    RT_FIELD(c, inputID);
    RT_FIELD(c, trigger);
    RT_METHOD(c, update);
    RT_METHOD(c, destroy);
    RT_METHOD(c, check);
    c.staticMethod("compareState", &compareStateByName);
}

// Adds no members of its own; the entry gives the type its name and its parent.
RT_REGISTER(zazovu::input::actions::FlxActionInputDigital, "zazovu.input.actions.FlxActionInputDigital",
            zazovu::input::actions::FlxActionInput) {}
