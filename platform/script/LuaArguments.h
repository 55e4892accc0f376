#pragma once
// The arguments of one script call into the game, read from the script's stack as the game
// function asks for them: a plain number or text straight from the stack, any argument as a
// loose value (Convert::fromLua). Valid for the length of the call.
#include <cstddef>
#include <optional>
#include <string_view>

#include "runtime/Dynamic.h"

namespace platform::script {

class LuaState;

class LuaArguments {
public:
    LuaArguments(LuaState& state, int count) : state_(&state), count_(count) {}

    std::size_t size() const { return std::size_t(count_); }
    // The argument as a loose value (null past the last one).
    rt::Dynamic at(std::size_t i) const;
    rt::Dynamic operator[](std::size_t i) const { return at(i); }
    // The argument's number when it is a script number.
    std::optional<double> number(std::size_t i) const;
    // The argument's text, borrowed for the call, when it is a script string.
    std::optional<std::string_view> text(std::size_t i) const;
    bool isNil(std::size_t i) const;

private:
    LuaState* state_;
    int count_;
};

}  // namespace platform::script
