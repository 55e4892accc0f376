#pragma once
// The bridge from script calls to game functions. A registered script function is a closure
// carrying its name; each call reaches the handler in `handler`, which finds the game function
// under that name in `callbacks`, calls it with the script's arguments (at most five; read as
// loose values or, for the common plain numbers and texts, straight from the script's stack)
// and hands its result back to the script.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/script/LuaArguments.h"
#include "runtime/Dynamic.h"

namespace platform::script {

class LuaState;

struct Lua_helper {
    // A game function, given the script's arguments in order.
    using Callback = std::function<rt::Dynamic(const LuaArguments&)>;
    // The game function of each registered name, process-wide: a later registration under the
    // same name replaces the function; entries outlive the state that registered them.
    static std::unordered_map<std::string, Callback>& callbacks();
    // Stores the function under the name and makes the state's global of that name call it.
    static void add_callback(LuaState& state, const std::string& name, Callback function);

    // The dispatcher every registered function calls, with its name and its entry in
    // `callbacks`; answers how many results it left on the stack.
    using Handler = int (*)(LuaState& state, std::string_view name, const Callback& entry);
    static inline Handler handler = nullptr;
    // The standard dispatcher: no function under the name gives no result; more than five
    // arguments fail with "> 5 arguments is not supported"; otherwise the result is pushed, nil
    // when there is none or it has no script form, so the script always receives one value.
    static int callback_handler(LuaState& state, std::string_view name, const Callback& entry);
};

}  // namespace platform::script
