#include "engine/input/keyboard/FlxKey.h"

namespace zazovu::input::keyboard {

const std::vector<std::pair<std::string, rt::Int>>& FlxKey::names() {
    static const std::vector<std::pair<std::string, rt::Int>> table = {
        {"ANY", ANY},
#define ZAZOVU_FLX_KEY_NAME(name, code) {#name, code},
        ZAZOVU_FLX_KEYS(ZAZOVU_FLX_KEY_NAME)
#undef ZAZOVU_FLX_KEY_NAME
    };
    return table;
}

const std::unordered_map<std::string, rt::Int>& FlxKey::fromStringMap() {
    static const std::unordered_map<std::string, rt::Int> map(names().begin(), names().end());
    return map;
}

const std::unordered_map<rt::Int, std::string>& FlxKey::toStringMap() {
    static const std::unordered_map<rt::Int, std::string> map = [] {
        std::unordered_map<rt::Int, std::string> byCode;
        for (auto& [name, code] : names()) byCode.emplace(code, name);
        return byCode;
    }();
    return map;
}

rt::Int FlxKey::fromString(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    auto& map = fromStringMap();
    auto found = map.find(upper);
    return found == map.end() ? NONE : found->second;
}

std::optional<std::string> FlxKey::toString(rt::Int code) {
    auto& map = toStringMap();
    auto found = map.find(code);
    if (found == map.end()) return std::nullopt;
    return found->second;
}

}  // namespace zazovu::input::keyboard

using zazovu::input::keyboard::FlxKey;

namespace {
// A missing or null name is no name at all.
rt::Int fromStringByName(std::optional<std::string> name) { return FlxKey::fromString(name.value_or("")); }
std::optional<std::string> toStringByName(rt::Int code) { return FlxKey::toString(code); }
}  // namespace

// Only the two conversions are reachable by name; the maps and constants are not.
RT_REGISTER(zazovu::input::keyboard::FlxKey, "zazovu.input.keyboard.FlxKey", rt::Object) {
    c.staticMethod("fromString", &fromStringByName);
    c.staticMethod("toString", &toStringByName);
}
