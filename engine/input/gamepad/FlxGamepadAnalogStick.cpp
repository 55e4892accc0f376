/*
 * Sets up a stick from two axis indexes and an optional settings record, prints it for debugging,
 * and registers the class and the gamepad enums with the reflection runtime. The factory hands its
 * arguments to construct, so a stick made through reflection follows the same rules and defaults
 * as one made in C++.
 */
#include "engine/input/gamepad/FlxGamepadAnalogStick.h"

#include "engine/input/gamepad/FlxGamepadAttachment.h"
#include "engine/input/gamepad/FlxGamepadDeadZoneMode.h"
#include "engine/input/gamepad/FlxGamepadModel.h"
#include "engine/util/FlxStringUtil.h"
#include "engine/util/LabelValuePair.h"

namespace zazovu::input::gamepad {

void FlxGamepadAnalogStick::construct(rt::Int xAxis, rt::Int yAxis, const rt::Dynamic& settings) {
    x = xAxis;
    y = yAxis;
    // Settings of some other kind than a record, null included, leave the defaults: no direction
    // ids, threshold 0.5, mode BOTH.
    if (!settings.isRecord()) return;
    // Writes only when the field has a value, so a record holding just "up" = 11 sets rawUp to 11
    // and leaves the other three directions at -1.
    auto read = [&](const char* name, rt::Int& into) {
        rt::Dynamic value = settings.field(name);
        if (!value.isNull()) into = value.asInt();
    };
    read("up", rawUp);
    read("down", rawDown);
    read("left", rawLeft);
    read("right", rawRight);
    if (rt::Dynamic threshold = settings.field("threshold"); !threshold.isNull()) digitalThreshold = threshold.asFloat();
    if (rt::Dynamic value = settings.field("mode"); !value.isNull()) mode = rt::fromDynamic<FlxAnalogToDigitalMode>(value);
}

std::string FlxGamepadAnalogStick::toString() {
    using util::LabelValuePair;
    return util::FlxStringUtil::getDebugString({
        LabelValuePair::weak("x", x),
        LabelValuePair::weak("y", y),
        LabelValuePair::weak("rawUp", rawUp),
        LabelValuePair::weak("rawDown", rawDown),
        LabelValuePair::weak("rawLeft", rawLeft),
        LabelValuePair::weak("rawRight", rawRight),
        LabelValuePair::weak("digitalThreshold", digitalThreshold),
        LabelValuePair::weak("mode", rt::toDynamic(mode)),
    });
}

}  // namespace zazovu::input::gamepad

RT_REGISTER_ENUM(zazovu::input::gamepad::FlxGamepadModel)
RT_REGISTER_ENUM(zazovu::input::gamepad::FlxGamepadAttachment)
RT_REGISTER_ENUM(zazovu::input::gamepad::FlxAnalogToDigitalMode)
RT_REGISTER_ENUM(zazovu::input::gamepad::FlxGamepadDeadZoneMode)

RT_REGISTER(zazovu::input::gamepad::FlxGamepadAnalogStick, "zazovu.input.gamepad.FlxGamepadAnalogStick", rt::Object) {
    RT_FIELD(c, x);
    RT_FIELD(c, y);
    RT_FIELD(c, rawUp);
    RT_FIELD(c, rawDown);
    RT_FIELD(c, rawLeft);
    RT_FIELD(c, rawRight);
    RT_FIELD(c, digitalThreshold);
    RT_FIELD(c, mode);
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        // A missing argument reads as null, so a call with two axes passes null settings and keeps
        // the defaults.
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        return rt::make<zazovu::input::gamepad::FlxGamepadAnalogStick>(arg(0).asInt(), arg(1).asInt(), arg(2));
    });
}
