#include "source/script/ScriptArguments.h"

#include <charconv>
#include <cmath>

#include "platform/script/LuaState.h"
#include "platform/script/Lua_helper.h"
#include "runtime/Failure.h"
#include "source/script/ModchartState.h"

// Plain numbers and texts, nearly every argument, are read straight from the script's stack;
// anything else as the loose value would give it.
namespace {
// NaN, an infinity or a number larger than ModchartState::LARGEST_NUMBER is refused.
void refuseUnusable(const char* function, std::size_t i, double value) {
    if (!ModchartState::saneNumber(value))
        rt::fail(std::string(function) + ": argument " + std::to_string(i + 1) + " is " + rt::num::format(value) +
                 ", not a number the game can use");
}
}  // namespace

rt::Int ScriptArguments::integer(std::size_t i) const {
    // Truncated toward zero by the conversion itself, as asInt does, without its trip through
    // the library's trunc.
    if (auto number = values.number(i); number && *number > -2147483649.0 && *number < 2147483648.0) return rt::Int(*number);
    rt::Dynamic value = at(i);
    if (value.isNumber()) refuseUnusable(function, i, value.asFloat());
    return value.asInt();
}

double ScriptArguments::number(std::size_t i) const {
    double value;
    if (auto number = values.number(i))
        value = *number;
    else
        value = at(i).asFloat();
    refuseUnusable(function, i, value);
    return value;
}

bool ScriptArguments::flag(std::size_t i) const {
    if (auto number = values.number(i)) return std::trunc(*number) != 0;
    return at(i).asBool();
}

std::string ScriptArguments::text(std::size_t i) const {
    if (auto chars = values.text(i)) return std::string(*chars);
    if (auto number = values.number(i)) return textForm(rt::Dynamic::strictFloat(*number));
    return textForm(at(i));
}

std::string textForm(const rt::Dynamic& value) {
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
    if (values.isNil(i)) return std::nullopt;
    return text(i);
}

void addScriptFunction(ModchartState& host, const char* name, ScriptFunction function) {
    if (!ModchartState::lua) return;
    ModchartState::current = &host;
    platform::script::Lua_helper::add_callback(*ModchartState::lua, name, [function, name](const platform::script::LuaArguments& args) {
        if (!ModchartState::current) rt::fail("the modchart's host is closed");
        return function(*ModchartState::current, ScriptArguments{args, name});
    });
}
