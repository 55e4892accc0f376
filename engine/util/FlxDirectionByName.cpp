// Directions by name: both types are plain integers, so their constants are class-level values
// and their operations class-level functions whose first argument is that integer.
#include <optional>

#include "engine/util/FlxDirection.h"
#include "engine/util/FlxDirectionFlags.h"
#include "runtime/Reflect.h"

namespace zazovu::util {
namespace {

class FlxDirectionStatics : public rt::Object {
    RT_CLASS(FlxDirectionStatics)
};
class FlxDirectionFlagsStatics : public rt::Object {
    RT_CLASS(FlxDirectionFlagsStatics)
};

rt::Int left = FlxDirection::LEFT, right = FlxDirection::RIGHT, up = FlxDirection::UP, down = FlxDirection::DOWN;
rt::Int none = FlxDirectionFlags::NONE, ceiling = FlxDirectionFlags::CEILING, floor = FlxDirectionFlags::FLOOR;
rt::Int wall = FlxDirectionFlags::WALL, any = FlxDirectionFlags::ANY;

std::optional<std::string> directionText(rt::Int value) { return FlxDirection(value).toString(); }
bool hasByName(rt::Int flags, rt::Int dir) { return FlxDirectionFlags(flags).has(dir); }
rt::Int withByName(rt::Int flags, rt::Int dir) { return FlxDirectionFlags(flags).with(dir); }
rt::Int withoutByName(rt::Int flags, rt::Int dir) { return FlxDirectionFlags(flags).without(dir); }
std::string flagsText(rt::Int flags) { return FlxDirectionFlags(flags).toString(); }

}  // namespace
}  // namespace zazovu::util

RT_REGISTER(zazovu::util::FlxDirectionStatics, "zazovu.util.FlxDirection", rt::Object) {
    using namespace zazovu::util;
    c.factory(nullptr);  // an integer, not an object
    c.staticProperty("LEFT", &left, nullptr, nullptr);
    c.staticProperty("RIGHT", &right, nullptr, nullptr);
    c.staticProperty("UP", &up, nullptr, nullptr);
    c.staticProperty("DOWN", &down, nullptr, nullptr);
    c.staticMethod("toString", &directionText);
}

RT_REGISTER(zazovu::util::FlxDirectionFlagsStatics, "zazovu.util.FlxDirectionFlags", rt::Object) {
    using namespace zazovu::util;
    c.factory(nullptr);
    c.staticProperty("LEFT", &left, nullptr, nullptr);
    c.staticProperty("RIGHT", &right, nullptr, nullptr);
    c.staticProperty("UP", &up, nullptr, nullptr);
    c.staticProperty("DOWN", &down, nullptr, nullptr);
    c.staticProperty("NONE", &none, nullptr, nullptr);
    c.staticProperty("CEILING", &ceiling, nullptr, nullptr);
    c.staticProperty("FLOOR", &floor, nullptr, nullptr);
    c.staticProperty("WALL", &wall, nullptr, nullptr);
    c.staticProperty("ANY", &any, nullptr, nullptr);
    c.staticMethod("has", &hasByName);
    c.staticMethod("with", &withByName);
    c.staticMethod("without", &withoutByName);
    c.staticMethod("toString", &flagsText);
}
