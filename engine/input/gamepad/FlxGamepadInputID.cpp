#include "engine/input/gamepad/FlxGamepadInputID.h"

namespace zazovu::input::gamepad {

const std::vector<std::pair<std::string, rt::Int>>& FlxGamepadInputID::names() {
    static const std::vector<std::pair<std::string, rt::Int>> table = {
        {"ANY", ANY},
#define ZAZOVU_GAMEPAD_INPUT_NAME(name, id) {#name, id},
        ZAZOVU_GAMEPAD_INPUTS(ZAZOVU_GAMEPAD_INPUT_NAME)
#undef ZAZOVU_GAMEPAD_INPUT_NAME
    };
    return table;
}

const std::unordered_map<std::string, rt::Int>& FlxGamepadInputID::fromStringMap() {
    static const std::unordered_map<std::string, rt::Int> map(names().begin(), names().end());
    return map;
}

const std::unordered_map<rt::Int, std::string>& FlxGamepadInputID::toStringMap() {
    static const std::unordered_map<rt::Int, std::string> map = [] {
        std::unordered_map<rt::Int, std::string> byId;
        for (auto& [name, id] : names()) byId.emplace(id, name);
        return byId;
    }();
    return map;
}

rt::Int FlxGamepadInputID::fromString(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    auto& map = fromStringMap();
    auto found = map.find(upper);
    return found == map.end() ? NONE : found->second;
}

std::optional<std::string> FlxGamepadInputID::toString(rt::Int id) {
    auto& map = toStringMap();
    auto found = map.find(id);
    if (found == map.end()) return std::nullopt;
    return found->second;
}

}  // namespace zazovu::input::gamepad

using zazovu::input::gamepad::FlxGamepadInputID;

namespace {
rt::Int fromStringByName(std::optional<std::string> name) { return FlxGamepadInputID::fromString(name.value_or("")); }
std::optional<std::string> toStringByName(rt::Int id) { return FlxGamepadInputID::toString(id); }
}  // namespace

RT_REGISTER(zazovu::input::gamepad::FlxGamepadInputID, "zazovu.input.gamepad.FlxGamepadInputID", rt::Object) {
    c.staticMethod("fromString", &fromStringByName);
    c.staticMethod("toString", &toStringByName);
}
