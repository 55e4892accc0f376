// The control scheme by name: its enumerations as values, and its member table.
#include "source/controls/Controls.h"

#include "runtime/Args.h"
#include "runtime/StringMapConvert.h"

namespace {

// The names stand in the order of KeyboardScheme::Kind, because the conversions below turn a kind
// into an index by a plain cast and back by case number. The number beside each name is its
// argument count, so Duo alone carries one. Reordering either list without the other would swap
// schemes.
const rt::EnumInfo& keyboardSchemeInfo() {
    static const rt::EnumInfo info("KeyboardScheme", {{"Solo", 0}, {"Duo", 1}, {"None", 0}, {"Custom", 0}});
    return info;
}

// Index 0 is the keyboard and index 1 a pad with its device index as argument; both Device
// conversions write these numbers out literally.
const rt::EnumInfo& deviceInfo() {
    static const rt::EnumInfo info("Device", {{"Keys", 0}, {"Gamepad", 1}});
    return info;
}

// The constructor index of an enumeration value, also from its name or its ordinal; -1 for null.
int constructorOf(const rt::EnumInfo& info, const rt::Dynamic& value) {
    // The forms are tried from the most specific to the least: an enumeration value, a name, null,
    // then a number. Null must be caught before asInt so that it gives -1 and lands on each
    // caller's fallback.
    if (auto e = value.enumValue()) return static_cast<int>(e->index);
    if (value.isString()) return info.indexOf(value.str());
    if (value.isNull()) return -1;
    return static_cast<int>(value.asInt());
}

// Gives null when the value is a bare name or ordinal, or a constructor without arguments. So
// "Duo" as a string still selects the duo scheme, but its flag is then converted from null.
rt::Dynamic argumentOf(const rt::Dynamic& value) {
    auto e = value.enumValue();
    return e && !e->args.empty() ? e->args[0] : rt::Dynamic();
}

// The comma operator runs the three registrations for their effect while this file's globals are
// initialised, then leaves true as the value. The info functions hold function-local statics,
// built on first call, so they are ready here whatever the order of initialisation.
const bool registered = (rt::EnumInfo::registerEnum(rt::EnumTraits<Control>::info()), rt::EnumInfo::registerEnum(keyboardSchemeInfo()),
                         rt::EnumInfo::registerEnum(deviceInfo()), true);

}  // namespace

rt::Dynamic rt::Convert<KeyboardScheme>::to(const KeyboardScheme& scheme) {
    int index = static_cast<int>(scheme.kind);
    // Duo is the one scheme declared with an argument, so it needs its own call; the others are
    // made from the index alone.
    if (scheme.kind == KeyboardScheme::Kind::Duo) return keyboardSchemeInfo().createByIndex(index, {scheme.duoFirst});
    return keyboardSchemeInfo().createByIndex(index);
}

KeyboardScheme rt::Convert<KeyboardScheme>::from(const Dynamic& value) {
    switch (constructorOf(keyboardSchemeInfo(), value)) {
        case 0:
            return KeyboardScheme::solo();
        case 1:
            return KeyboardScheme::duo(argumentOf(value).asBool());
        case 3:
            return KeyboardScheme::custom();
        // None (index 2) arrives here together with null (-1) and any index outside the list.
        default:
            return KeyboardScheme::none();
    }
}

rt::Dynamic rt::Convert<Device>::to(const Device& device) {
    if (device.kind == Device::Kind::Gamepad) return deviceInfo().createByIndex(1, {device.id});
    return deviceInfo().createByIndex(0);
}

Device rt::Convert<Device>::from(const Dynamic& value) {
    // Only index 1 makes a gamepad. Null and every other index fall through to the keyboard, so a
    // bad device value never fails here.
    if (constructorOf(deviceInfo(), value) == 1) return Device::gamepad(argumentOf(value).asInt());
    return Device::keys();
}

// Keys are written as Control enumeration values, which is why the map is an ObjectMap and not one
// keyed by strings or integers.
rt::Dynamic rt::Convert<Controls::ButtonMap>::to(const Controls::ButtonMap& map) {
    auto out = std::make_shared<ObjectMap>();
    for (auto& [control, buttons] : map) out->set(toDynamic(control), toDynamic(buttons));
    return Dynamic(out);
}

Controls::ButtonMap rt::Convert<Controls::ButtonMap>::from(const Dynamic& value) {
    Controls::ButtonMap map;
    // All three map kinds go through this one step, so a key may be a Control value, its name or
    // its ordinal: "LEFT" and 1 reach the same entry. If two keys name the same control, the later
    // one replaces the earlier list instead of adding to it.
    auto put = [&](const Dynamic& key, const Dynamic& buttons) { map[fromDynamic<Control>(key)] = fromDynamic<std::vector<Int>>(buttons); };
    if (auto objects = value.objectMap())
        for (auto& [key, buttons] : objects->entries()) put(key, buttons);
    if (auto names = value.stringMap())
        for (auto& [key, buttons] : names->entries()) put(Dynamic(key), buttons);
    if (auto ordinals = value.intMap())
        for (auto& [key, buttons] : ordinals->entries()) put(Dynamic(key), buttons);
    // A value that is none of the three map kinds, null included, leaves the map empty.
    return map;
}

RT_REGISTER(Controls, "Controls", zazovu::input::actions::FlxActionSet) {
    RT_FIELD(c, _up);
    RT_FIELD(c, _left);
    RT_FIELD(c, _right);
    RT_FIELD(c, _down);
    RT_FIELD(c, _upP);
    RT_FIELD(c, _leftP);
    RT_FIELD(c, _rightP);
    RT_FIELD(c, _downP);
    RT_FIELD(c, _upR);
    RT_FIELD(c, _leftR);
    RT_FIELD(c, _rightR);
    RT_FIELD(c, _downR);
    RT_FIELD(c, _accept);
    RT_FIELD(c, _back);
    RT_FIELD(c, _pause);
    RT_FIELD(c, _reset);
    RT_FIELD(c, _cheat);
    RT_FIELD(c, byName);
    RT_FIELD(c, gamepadsAdded);
    RT_FIELD(c, keyboardScheme);
    // Each getter is registered twice: here as a read-only property such as UP, and below as a
    // callable method such as get_UP. A new action needs both lines as well as its field.
    RT_COMPUTED_GET(c, UP);
    RT_COMPUTED_GET(c, LEFT);
    RT_COMPUTED_GET(c, RIGHT);
    RT_COMPUTED_GET(c, DOWN);
    RT_COMPUTED_GET(c, UP_P);
    RT_COMPUTED_GET(c, LEFT_P);
    RT_COMPUTED_GET(c, RIGHT_P);
    RT_COMPUTED_GET(c, DOWN_P);
    RT_COMPUTED_GET(c, UP_R);
    RT_COMPUTED_GET(c, LEFT_R);
    RT_COMPUTED_GET(c, RIGHT_R);
    RT_COMPUTED_GET(c, DOWN_R);
    RT_COMPUTED_GET(c, ACCEPT);
    RT_COMPUTED_GET(c, BACK);
    RT_COMPUTED_GET(c, PAUSE);
    RT_COMPUTED_GET(c, RESET);
    RT_COMPUTED_GET(c, CHEAT);
    RT_METHOD(c, get_UP);
    RT_METHOD(c, get_LEFT);
    RT_METHOD(c, get_RIGHT);
    RT_METHOD(c, get_DOWN);
    RT_METHOD(c, get_UP_P);
    RT_METHOD(c, get_LEFT_P);
    RT_METHOD(c, get_RIGHT_P);
    RT_METHOD(c, get_DOWN_P);
    RT_METHOD(c, get_UP_R);
    RT_METHOD(c, get_LEFT_R);
    RT_METHOD(c, get_RIGHT_R);
    RT_METHOD(c, get_DOWN_R);
    RT_METHOD(c, get_ACCEPT);
    RT_METHOD(c, get_BACK);
    RT_METHOD(c, get_PAUSE);
    RT_METHOD(c, get_RESET);
    RT_METHOD(c, get_CHEAT);
    RT_METHOD(c, checkByName);
    RT_METHOD(c, update);
    RT_STATIC_METHOD(c, addKeys);
    RT_STATIC_METHOD(c, addButtons);
    RT_STATIC_METHOD(c, removeKeys);
    RT_STATIC_METHOD(c, removeButtons);
    RT_STATIC_METHOD(c, isDevice);
    RT_STATIC_METHOD(c, isGamepad);
    RT_STATIC_METHOD(c, init);
    RT_METHOD(c, forEachBound);
    RT_METHOD(c, getActionFromControl);
    RT_METHOD(c, bindKeys);
    RT_METHOD(c, unbindKeys);
    RT_METHOD(c, bindButtons);
    RT_METHOD(c, unbindButtons);
    RT_METHOD(c, replaceBinding);
    // Appends to the caller's own array when one is given, as the list it names.
    c.method("getInputsFor", [](Controls& s, Control control, Device device, const rt::Dynamic& list = {}) {
        // The ids are gathered without passing the list on, so they can be appended afterwards to
        // the very array the caller holds. With a list holding 7 and ids 65 and 87, that array
        // becomes 7, 65, 87 and the same value is returned.
        auto ids = s.getInputsFor(control, device);
        auto into = list.arr();
        // Without an array to fill, the caller gets the ids as a new list.
        if (!into) return rt::toDynamic(ids);
        for (rt::Int id : *ids) into->push_back(id);
        return list;
    });
    // The C++ function is static, yet it is registered as an instance method: the lambda accepts
    // the object, ignores it, and converts the first argument to an action.
    c.method("getDialogueName", [](Controls&, const std::vector<rt::Dynamic>& a) {
        return rt::Dynamic(Controls::getDialogueName(rt::fromDynamic<Controls::ActionRef>(rt::argAt(a, 0))));
    });
    RT_METHOD(c, getDialogueNameFromToken);
    RT_METHOD(c, addGamepad);
    RT_METHOD(c, addGamepadLiteral);
    RT_METHOD(c, addDefaultGamepad);
    RT_METHOD(c, removeGamepad);
    RT_METHOD(c, removeKeyboard);
    RT_METHOD(c, removeDevice);
    RT_METHOD(c, copyFrom);
    RT_METHOD(c, copyTo);
    RT_METHOD(c, mergeKeyboardScheme);
    RT_METHOD(c, setKeyboardScheme);
    RT_METHOD(c, loadKeyBinds);
}
