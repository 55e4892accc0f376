/*
 * Holds the table of key names and the lookups built on it. names expands ZAZOVU_FLX_KEYS into an
 * ordered list, table indexes that list by name and by code, and both maps and both conversions
 * read that one index.
 */
#include "engine/input/keyboard/FlxKey.h"

#include "engine/input/InputNames.h"

namespace zazovu::input::keyboard {

const std::vector<std::pair<std::string, rt::Int>>& FlxKey::names() {
    // ANY is added by hand because the macro lists real keys only. NONE gets no entry; fromString
    // passes it as the fallback instead.
    static const std::vector<std::pair<std::string, rt::Int>> table = {{"ANY", ANY},
#define ZAZOVU_FLX_KEY_NAME(name, code) {#name, code},
                                                                       ZAZOVU_FLX_KEYS(ZAZOVU_FLX_KEY_NAME)
#undef ZAZOVU_FLX_KEY_NAME
    };
    return table;
}

namespace {
// Built on the first call, so it does not depend on the order in which static objects are set up.
const InputNames& table() {
    static const InputNames names(FlxKey::names());
    return names;
}
}  // namespace

const std::unordered_map<std::string, rt::Int>& FlxKey::fromStringMap() { return table().byName; }

const std::unordered_map<rt::Int, std::string>& FlxKey::toStringMap() { return table().byCode; }

rt::Int FlxKey::fromString(std::string_view name) { return table().fromString(name, NONE); }

std::optional<std::string> FlxKey::toString(rt::Int code) { return table().toString(code); }

}  // namespace zazovu::input::keyboard

using zazovu::input::keyboard::FlxKey;

namespace {
// A missing or null name is no name at all.
rt::Int fromStringByName(std::optional<std::string> name) { return FlxKey::fromString(name.value_or("")); }
// The class also brings in rt::Object's toString, so this wrapper gives the registration a name
// with one meaning.
std::optional<std::string> toStringByName(rt::Int code) { return FlxKey::toString(code); }
}  // namespace

// Only the two conversions are reachable by name; the maps and constants are not.
RT_REGISTER(zazovu::input::keyboard::FlxKey, "zazovu.input.keyboard.FlxKey", rt::Object) {
    c.staticMethod("fromString", &fromStringByName);
    c.staticMethod("toString", &toStringByName);
}
