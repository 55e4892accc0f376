#include "source/script/ScriptArguments.h"

#include <charconv>
#include <cmath>

#include "platform/script/LuaState.h"
#include "platform/script/Lua_helper.h"
#include "runtime/Failure.h"
#include "source/script/ModchartState.h"

const rt::Dynamic& ScriptArguments::at(std::size_t i) const {
    static const rt::Dynamic none;
    return i < values.size() ? values[i] : none;
}

std::string ScriptArguments::text(std::size_t i) const {
    const rt::Dynamic& value = at(i);
    if (value.isString()) return value.str();
    if (value.isNull()) return {};
    // Whole numbers are the common case (a receptor's index): written without the general
    // number formatting, to the same digits.
    if (value.isNumber()) {
        double number = value.asFloat();
        if (number == std::trunc(number) && std::fabs(number) < 1e15 && !(number == 0 && std::signbit(number))) {
            char digits[24];
            auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(number)).ptr;
            return std::string(digits, end);
        }
    }
    return value.toString();
}

std::optional<std::string> ScriptArguments::optionalText(std::size_t i) const {
    if (at(i).isNull()) return std::nullopt;
    return text(i);
}

void addScriptFunction(ModchartState& host, const char* name, ScriptFunction function) {
    if (!ModchartState::lua) return;
    rt::WeakRef<ModchartState> weak = host.self<ModchartState>();
    platform::script::Lua_helper::add_callback(*ModchartState::lua, name, [weak, function](std::span<const rt::Dynamic> args) {
        auto owner = weak.lock();
        if (!owner) rt::fail("the modchart's host is closed");
        return function(*owner, ScriptArguments{args});
    });
}
