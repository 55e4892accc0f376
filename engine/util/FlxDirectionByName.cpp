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

// Named apart from the standard library's (floor): a batched compile may put this file after
// one that brings those names into the global namespace, and `&floor` would then be ambiguous.
rt::Int directionLeft = FlxDirection::LEFT, directionRight = FlxDirection::RIGHT, directionUp = FlxDirection::UP;
rt::Int directionDown = FlxDirection::DOWN, directionNone = FlxDirectionFlags::NONE, directionCeiling = FlxDirectionFlags::CEILING;
rt::Int directionFloor = FlxDirectionFlags::FLOOR, directionWall = FlxDirectionFlags::WALL, directionAny = FlxDirectionFlags::ANY;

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
    c.staticProperty("LEFT", &directionLeft, nullptr, nullptr);
    c.staticProperty("RIGHT", &directionRight, nullptr, nullptr);
    c.staticProperty("UP", &directionUp, nullptr, nullptr);
    c.staticProperty("DOWN", &directionDown, nullptr, nullptr);
    c.staticMethod("toString", &directionText);
}

RT_REGISTER(zazovu::util::FlxDirectionFlagsStatics, "zazovu.util.FlxDirectionFlags", rt::Object) {
    using namespace zazovu::util;
    c.factory(nullptr);
    c.staticProperty("LEFT", &directionLeft, nullptr, nullptr);
    c.staticProperty("RIGHT", &directionRight, nullptr, nullptr);
    c.staticProperty("UP", &directionUp, nullptr, nullptr);
    c.staticProperty("DOWN", &directionDown, nullptr, nullptr);
    c.staticProperty("NONE", &directionNone, nullptr, nullptr);
    c.staticProperty("CEILING", &directionCeiling, nullptr, nullptr);
    c.staticProperty("FLOOR", &directionFloor, nullptr, nullptr);
    c.staticProperty("WALL", &directionWall, nullptr, nullptr);
    c.staticProperty("ANY", &directionAny, nullptr, nullptr);
    c.staticMethod("has", &hasByName);
    c.staticMethod("with", &withByName);
    c.staticMethod("without", &withoutByName);
    c.staticMethod("toString", &flagsText);
}
