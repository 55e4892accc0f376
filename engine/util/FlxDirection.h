#pragma once
#include <optional>
#include <string>

#include "runtime/Num.h"
#include "runtime/Reflect.h"

namespace zazovu::util {

// One side of a rectangle, held as a plain integer (the same number as the set holding only it).
struct FlxDirection {
    rt::Int value = 0;

    static constexpr rt::Int LEFT = 0x0001;
    static constexpr rt::Int RIGHT = 0x0010;
    static constexpr rt::Int UP = 0x0100;
    static constexpr rt::Int DOWN = 0x1000;

    constexpr FlxDirection() = default;
    constexpr FlxDirection(rt::Int v) : value(v) {}
    constexpr operator rt::Int() const { return value; }

    // "L", "R", "U" or "D"; nothing for any other number.
    std::optional<std::string> toString() const;
};

}  // namespace zazovu::util

template <>
struct rt::Convert<zazovu::util::FlxDirection> {
    static Dynamic to(zazovu::util::FlxDirection v) { return Dynamic(static_cast<int>(v.value)); }
    static zazovu::util::FlxDirection from(const Dynamic& v) { return v.asInt(); }
};
