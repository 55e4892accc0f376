#pragma once
// Reading the loose arguments of by-name calls, with the defaults of the C++ calls.
#include <vector>

#include "runtime/Dynamic.h"

namespace zazovu::tweens::motion::byNameArgs {

inline rt::Dynamic at(const std::vector<rt::Dynamic>& args, size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); }
inline rt::Float floatAt(const std::vector<rt::Dynamic>& args, size_t i, rt::Float fallback = 0) {
    rt::Dynamic value = at(args, i);
    return value.isNull() ? fallback : value.asFloat();
}
inline bool boolAt(const std::vector<rt::Dynamic>& args, size_t i, bool fallback) {
    rt::Dynamic value = at(args, i);
    return value.isNull() ? fallback : value.asBool();
}

}  // namespace zazovu::tweens::motion::byNameArgs
