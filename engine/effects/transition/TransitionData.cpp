/*
 * Builds and clears the parameter record of a transition, and registers it so that scripts can
 * create one from loose arguments. Native callers go through create and scripts through the
 * factory, which also ends in create, so the defaults for a missing type, direction or region are
 * filled in at one place, construct. The point, rectangle and tile record are kept by reference,
 * so a change made through another holder shows in the next transition built from the data.
 */
#include "engine/effects/transition/TransitionData.h"

#include "engine/FlxG.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"

namespace zazovu::effects::transition {

void TransitionData::construct(const std::optional<std::string>& TransType, rt::Int Color, rt::Float Duration,
                               rt::Ref<math::FlxPoint> Direction, rt::Dynamic TileData, rt::Ref<math::FlxRect> Region) {
    type = TransType ? *TransType : std::string("fade");
    tileData = std::move(TileData);
    duration = Duration;
    color = Color;
    direction = Direction ? std::move(Direction) : rt::make<math::FlxPoint>(0, 0);
    tweenOptions = rt::Dynamic::record({{"onComplete", nullptr}});
    // The game size is read here once; a record built before a resize keeps the old region.
    region = Region ? std::move(Region) : rt::make<math::FlxRect>(0, 0, FlxG::width, FlxG::height);
}

void TransitionData::destroy() {
    tileData = nullptr;
    direction = nullptr;
    // After a first destroy there is no record left, so a repeated call skips this. The entries
    // are emptied as well as the reference dropped, because another holder of the same record
    // would otherwise keep the callback and whatever it captured.
    if (auto options = tweenOptions.rec()) {
        options->set("onComplete", nullptr);
        options->set("ease", nullptr);
    }
    tweenOptions = nullptr;
    region = nullptr;
}

rt::Ref<TransitionData> TransitionData::create(const std::optional<std::string>& TransType, rt::Int Color, rt::Float Duration,
                                               rt::Ref<math::FlxPoint> Direction, rt::Dynamic TileData, rt::Ref<math::FlxRect> Region) {
    return rt::make<TransitionData>(TransType, Color, Duration, std::move(Direction), std::move(TileData), std::move(Region));
}

bool TransitionData::playsEffect(const std::optional<std::string>& type) { return type && (*type == "fade" || *type == "tiles"); }

}  // namespace zazovu::effects::transition

using zazovu::effects::transition::TransitionData;

RT_REGISTER(zazovu::effects::transition::TransitionData, "zazovu.effects.transition.TransitionData", rt::Object) {
    using rt::Dynamic;
    auto arg = [](const std::vector<Dynamic>& args, size_t i) { return i < args.size() ? args[i] : Dynamic(); };
    // Loose arguments with the constructor's defaults: a missing or null colour or duration
    // takes its default.
    auto fromArgs = [arg](const std::vector<Dynamic>& args) {
        // Arguments past the end of the list read as null, so a script may leave out trailing
        // ones.
        Dynamic type = arg(args, 0), color = arg(args, 1), duration = arg(args, 2);
        // A null type becomes "fade" in construct, not "none"; a script that wants no effect has
        // to name a type without one.
        return TransitionData::create(type.isNull() ? std::nullopt : std::optional<std::string>(type.toString()),
                                      color.isNull() ? static_cast<rt::Int>(0xFFFFFFFFu) : color.asInt(),
                                      duration.isNull() ? 1.0 : duration.asFloat(), arg(args, 3).as<zazovu::math::FlxPoint>(), arg(args, 4),
                                      arg(args, 5).as<zazovu::math::FlxRect>());
    };
    RT_FIELD(c, type);
    RT_FIELD(c, tileData);
    RT_FIELD(c, color);
    RT_FIELD(c, duration);
    RT_FIELD(c, direction);
    RT_FIELD(c, tweenOptions);
    RT_FIELD(c, region);
    RT_METHOD(c, destroy);
    RT_STATIC_METHOD(c, create);
    c.factory([fromArgs](const std::vector<Dynamic>& args) -> rt::Ref<rt::Object> { return fromArgs(args); });
}
