/*
 * Turns the bind names in the save data into key and button codes, driven by one table that gives
 * each bind its save field, default, device and lane. Checking repairs the saved names first and
 * then resolves them into a cached set of lane codes, which lookups during play read without
 * touching the save. The cache does not follow the save data by itself, so code that writes a bind
 * field must call reload or resolveLanes afterwards.
 */
#include "source/controls/KeyBinds.h"

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/keyboard/FlxKey.h"
#include "platform/log/Trace.h"
#include "runtime/Text.h"
#include "source/app/SaveData.h"
#include "source/controls/PlayerSettings.h"

using zazovu::input::gamepad::FlxGamepadInputID;
using zazovu::input::keyboard::FlxKey;

namespace {
// Runs parallel to the table in binds() and is indexed by the same position. The null entry is for
// killBind, whose default is filled in without a trace.
const char* const missingTraces[] = {"No UP", "No DOWN", "No LEFT", "No RIGHT", "No GUP", "No GDOWN", "No GLEFT", "No GRIGHT", nullptr};

std::string textOf(const rt::Dynamic& value) { return value.isString() ? value.str() : value.toString(); }

rt::Int codeOf(const KeyBinds::Bind& bind, const std::string& name) {
    return bind.keyboard ? FlxKey::fromString(name) : FlxGamepadInputID::fromString(name);
}

// Only a real key or button is a usable bind: a name in neither table gives NONE (-1), which
// fires whenever no key has the asked state, and "ANY" (-2) fires with every key.
bool usable(rt::Int code) { return code >= 0; }
}  // namespace

// The order matters: keyCheck treats the first four rows as the keyboard directions and matches
// rows to missingTraces by index. Lanes follow left, down, up, right, so upBind comes first but
// plays lane 2.
const std::vector<KeyBinds::Bind>& KeyBinds::binds() {
    static const std::vector<Bind> table = {
        {"upBind", "W", true, 2},
        {"downBind", "S", true, 1},
        {"leftBind", "A", true, 0},
        {"rightBind", "D", true, 3},
        {"gpupBind", "DPAD_UP", false, 2},
        {"gpdownBind", "DPAD_DOWN", false, 1},
        {"gpleftBind", "DPAD_LEFT", false, 0},
        {"gprightBind", "DPAD_RIGHT", false, 3},
        {"killBind", "R", true, -1},
    };
    return table;
}

const char* KeyBinds::laneField(rt::Int lane, bool keyboard) {
    for (auto& bind : binds())
        if (bind.lane == lane && bind.keyboard == keyboard) return bind.field;
    // No row has that lane on that device, as with lane 4, so callers must be ready for null.
    return nullptr;
}

namespace {
KeyBinds::Lanes resolvedLanes;
bool lanesResolved = false;
}  // namespace

const KeyBinds::Lanes& KeyBinds::lanes() {
    if (!lanesResolved) resolveLanes();
    return resolvedLanes;
}

void KeyBinds::resolveLanes() {
    // The kill bind has lane -1 and must be skipped, or it would write before the start of the
    // array. The other eight rows fill every slot.
    for (auto& bind : binds())
        if (bind.lane >= 0) (bind.keyboard ? resolvedLanes.keys : resolvedLanes.buttons)[bind.lane] = savedCode(bind.field);
    lanesResolved = true;
}

rt::Int KeyBinds::laneOfKey(rt::Int keyCode) {
    static constexpr rt::Int arrows[] = {FlxKey::LEFT, FlxKey::DOWN, FlxKey::UP, FlxKey::RIGHT};
    const Lanes& bound = lanes();
    rt::Int lane = -1;
    for (rt::Int i = 0; i < 4; ++i)
        if (arrows[i] == keyCode) lane = i;
    // This second pass overrides the first, so a saved bind beats the arrow default: with the down
    // arrow saved as leftBind, the key gives lane 0, not 1. Neither loop stops at a match, so the
    // highest lane wins.
    for (rt::Int i = 0; i < 4; ++i)
        if (bound.keys[i] == keyCode) lane = i;
    return lane;
}

void KeyBinds::keyCheck() {
    auto& table = binds();
    for (size_t i = 0; i < table.size(); ++i) {
        const Bind& bind = table[i];
        rt::Dynamic value = SaveData::field(bind.field);
        if (value.isNull()) {
            SaveData::setField(bind.field, bind.fallback);
            if (missingTraces[i]) platform::log::trace(missingTraces[i]);
            continue;
        }
        std::string name = textOf(value);
        // The four keyboard directions may not be keypad keys, whatever the case of the name.
        bool keypad = i < 4 && rt::text::upperCase(name).find("NUMPAD") != std::string::npos;
        if (keypad || !usable(codeOf(bind, name))) {
            if (!keypad) platform::log::trace(std::string("Unknown ") + bind.field + " \"" + name + "\", set to " + bind.fallback);
            SaveData::setField(bind.field, bind.fallback);
        }
    }
    platform::log::trace(textOf(SaveData::field("leftBind")) + "-" + textOf(SaveData::field("downBind")) + "-" +
                         textOf(SaveData::field("upBind")) + "-" + textOf(SaveData::field("rightBind")));
    // Comes after the repairs because savedCode does not apply the keypad rule: resolved earlier,
    // a keypad name would still reach the lanes.
    resolveLanes();
}

void KeyBinds::resetBinds() {
    for (auto& bind : binds()) SaveData::setField(bind.field, bind.fallback);
    reload();
}

void KeyBinds::reload() {
    if (PlayerSettings::player1 && PlayerSettings::player1->controls)
        PlayerSettings::player1->controls->loadKeyBinds();
    else
        resolveLanes();
}

rt::Int KeyBinds::savedCode(const std::string& field) {
    for (auto& bind : binds()) {
        if (field != bind.field) continue;
        rt::Dynamic value = SaveData::field(field);
        std::string name = value.isNull() ? std::string() : textOf(value);
        rt::Int code = codeOf(bind, name);
        // The default is substituted in the result only; the save data keeps the unusable name
        // until keyCheck rewrites it.
        return usable(code) ? code : codeOf(bind, bind.fallback);
    }
    return -1;
}

RT_REGISTER(KeyBinds, "KeyBinds", rt::Object) {
    RT_STATIC(c, gamepad);
    RT_STATIC_METHOD(c, keyCheck);
    RT_STATIC_METHOD(c, resetBinds);
}
