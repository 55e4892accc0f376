#pragma once
// The arguments of a modchart function call, read the way every function reads them: an
// integer truncated toward zero, a number as a double, a flag true for `true` or a number whose
// whole part is not 0, a text as the argument's text form (a number in decimal); a missing or
// nil argument reads as 0, false or no text.
#include <optional>
#include <string>

#include "platform/script/LuaArguments.h"
#include "runtime/Dynamic.h"

class ModchartState;

struct ScriptArguments {
    const platform::script::LuaArguments& values;
    // The function called, for its failures.
    const char* function = "";

    // The argument as a loose value.
    rt::Dynamic at(std::size_t i) const { return values.at(i); }
    // Both fail as "<function>: argument <n> is <value>, not a number the game can use" for NaN,
    // an infinity or a number larger than ModchartState::LARGEST_NUMBER, which the engine would
    // keep and later fail on (a tween of a NaN zoom) or overflow into one (a NaN position read
    // as the smallest integer).
    rt::Int integer(std::size_t i) const;
    double number(std::size_t i) const;
    bool flag(std::size_t i) const;
    std::string text(std::size_t i) const;
    std::optional<std::string> optionalText(std::size_t i) const;
    // The argument's number when it is a script number.
    std::optional<double> plainNumber(std::size_t i) const { return values.number(i); }
};

// The text form of a loose value as the functions take texts: a number in decimal, nothing for null.
std::string textForm(const rt::Dynamic& value);

// A modchart function: the host it belongs to and the script's arguments; its answer goes back
// to the script (null: nil).
using ScriptFunction = rt::Dynamic (*)(ModchartState& host, const ScriptArguments& args);

// Registers the function under the name (a text that lives as long as the program) on the host's
// script state. The function reaches the host whose functions the state has
// (ModchartState::current); called when there is none, it fails as a script error.
void addScriptFunction(ModchartState& host, const char* name, ScriptFunction function);

// The families of modchart functions, each registering its own in the order of the list.
void registerActorLookupFunctions(ModchartState& host);
void registerDestroySprite(ModchartState& host);
void registerVideoFunctions(ModchartState& host);
void registerHudFunctions(ModchartState& host);
void registerNoteFunctions(ModchartState& host);
void registerActorFunctions(ModchartState& host);
void registerWindowFunctions(ModchartState& host);
void registerTweenFunctions(ModchartState& host);
