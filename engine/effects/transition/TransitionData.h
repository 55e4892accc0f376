#pragma once
#include <optional>
#include <string>

#include "engine/util/IFlxDestroyable.h"
#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"

namespace zazovu::math {
class FlxPoint;
class FlxRect;
}  // namespace zazovu::math

namespace zazovu::effects::transition {

// The status codes a transition and its parts pass through.
namespace TransitionStatus {
constexpr rt::Int IN = 0;      // covering the screen; ends full
constexpr rt::Int OUT = 1;     // uncovering the screen; ends empty
constexpr rt::Int EMPTY = 2;   // nothing covers the screen
constexpr rt::Int FULL = 3;    // the screen is covered
constexpr rt::Int UNSET = -1;  // no status (tiles only)
}  // namespace TransitionStatus

// The parameters of one screen transition: its kind ("none", "fade", "tiles"), colour,
// duration, direction, tile record, the options its tween is made with and the screen region
// it covers. Shared by every state that plays it; nothing in the transition code owns it.
class TransitionData : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(TransitionData)
public:
    std::optional<std::string> type;
    // "asset" (anything loadGraphic takes; null for the built-in diamond), "width", "height"
    // and an optional "frameRate".
    rt::Dynamic tileData;
    rt::Int color = 0;
    rt::Float duration = 0;
    rt::Ref<math::FlxPoint> direction;
    // A record: the fade writes "onComplete" into it, the tween writes "type".
    rt::Dynamic tweenOptions;
    rt::Ref<math::FlxRect> region;

    // A null type is "fade"; a null direction is (0, 0); a null region is the whole game as
    // large as it is now.
    void construct(const std::optional<std::string>& TransType = std::string("fade"), rt::Int Color = static_cast<rt::Int>(0xFFFFFFFFu),
                   rt::Float Duration = 1.0, rt::Ref<math::FlxPoint> Direction = nullptr, rt::Dynamic TileData = nullptr,
                   rt::Ref<math::FlxRect> Region = nullptr);

    // Drops what the record refers to; the point and rectangle are not pooled, since states
    // may still hold the record.
    void destroy() override;

    // The creator scripts and the title screen call: the constructor's arguments in order.
    static rt::Ref<TransitionData> create(const std::optional<std::string>& TransType = std::string("fade"),
                                          rt::Int Color = static_cast<rt::Int>(0xFFFFFFFFu), rt::Float Duration = 1.0,
                                          rt::Ref<math::FlxPoint> Direction = nullptr, rt::Dynamic TileData = nullptr,
                                          rt::Ref<math::FlxRect> Region = nullptr);

    // Whether a transition of this type has an effect to play ("fade" and "tiles"); any other
    // type, a null one included, plays as "none".
    static bool playsEffect(const std::optional<std::string>& type);
};

}  // namespace zazovu::effects::transition
