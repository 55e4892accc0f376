#pragma once
// A modchart host over an empty script state, as one stands after a script that defines nothing
// has loaded: for the play screen's tests that need a host but no song's script file.
#include <memory>

#include "platform/script/LuaState.h"
#include "source/script/ModchartState.h"

namespace testsupport {

inline rt::Ref<ModchartState> emptyModchartHost() {
    if (ModchartState::lua) ModchartState::lua->close();
    ModchartState::lua = rt::make<platform::script::LuaState>();
    return std::make_shared<ModchartState>();
}

}  // namespace testsupport
