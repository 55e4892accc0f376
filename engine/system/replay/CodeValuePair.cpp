/*
 * Makes the key record's two fields readable by name and lets it be created from a list of dynamic
 * arguments, the code first and the value second.
 */
#include "engine/system/replay/CodeValuePair.h"

using zazovu::system::replay::CodeValuePair;

RT_REGISTER(zazovu::system::replay::CodeValuePair, "zazovu.system.replay.CodeValuePair", rt::Object) {
    RT_FIELD(c, code);
    RT_FIELD(c, value);
    // A missing argument counts as 0.
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        auto at = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
        return rt::make<CodeValuePair>(rt::fromDynamic<rt::Int>(at(0)), rt::fromDynamic<rt::Int>(at(1)));
    });
}
