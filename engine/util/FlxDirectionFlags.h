#pragma once
#include <string>

#include "engine/util/FlxDirection.h"
#include "runtime/Num.h"
#include "runtime/Reflect.h"

namespace zazovu::util {

// A set of rectangle sides in one integer, one hexadecimal digit per side, for collision
// permissions, contacts and facing.
struct FlxDirectionFlags {
    rt::Int value = 0;

    static constexpr rt::Int LEFT = FlxDirection::LEFT;
    static constexpr rt::Int RIGHT = FlxDirection::RIGHT;
    static constexpr rt::Int UP = FlxDirection::UP;
    static constexpr rt::Int DOWN = FlxDirection::DOWN;
    static constexpr rt::Int NONE = 0;
    static constexpr rt::Int CEILING = UP;
    static constexpr rt::Int FLOOR = DOWN;
    static constexpr rt::Int WALL = LEFT | RIGHT;
    static constexpr rt::Int ANY = LEFT | RIGHT | UP | DOWN;

    constexpr FlxDirectionFlags() = default;
    constexpr FlxDirectionFlags(rt::Int v) : value(v) {}
    constexpr FlxDirectionFlags(FlxDirection d) : value(d.value) {}
    constexpr operator rt::Int() const { return value; }

    // Every side of dir is in the set (so the empty set is in every set).
    constexpr bool has(rt::Int dir) const { return (value & dir) == dir; }
    constexpr FlxDirectionFlags with(rt::Int dir) const { return value | dir; }
    constexpr FlxDirectionFlags without(rt::Int dir) const { return value & ~dir; }

    // "NONE", or the sides set among L, R, U, D joined by " | "; other bits are ignored.
    std::string toString() const;
};

}  // namespace zazovu::util

template <>
struct rt::Convert<zazovu::util::FlxDirectionFlags> {
    static Dynamic to(zazovu::util::FlxDirectionFlags v) { return Dynamic(static_cast<int>(v.value)); }
    static zazovu::util::FlxDirectionFlags from(const Dynamic& v) { return v.asInt(); }
};
