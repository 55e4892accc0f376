#pragma once
// Reading the arguments of a call made by name: an argument the caller left out reads as null,
// and a numeric one left out or null takes the callee's default.
#include <cstddef>
#include <vector>

#include "runtime/Dynamic.h"

namespace rt {

inline Dynamic argAt(const std::vector<Dynamic>& args, size_t i) { return i < args.size() ? args[i] : Dynamic(); }
inline Int intArgOr(const std::vector<Dynamic>& args, size_t i, Int fallback) {
    return i < args.size() && !args[i].isNull() ? args[i].asInt() : fallback;
}
inline Float floatArgOr(const std::vector<Dynamic>& args, size_t i, Float fallback) {
    return i < args.size() && !args[i].isNull() ? args[i].asFloat() : fallback;
}

// A method reached by name that takes any arguments and does nothing: the members of a front
// end whose feature this build leaves out stay callable.
template <class T>
Dynamic callDoesNothing(T&, const std::vector<Dynamic>&) {
    return {};
}

}  // namespace rt
