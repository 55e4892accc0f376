/*
 * Declares the pair of per-axis records and the anchor that owns them. Sides are plain strings
 * compared by value, so a side given as text works the same as one of the named values.
 */
#pragma once
// Where one object is placed against another: per axis, the destination's side to attach to,
// the placed object's side that lies on that point ("flush"), and an offset in pixels.
#include <optional>
#include <string>

#include "engine/util/IFlxDestroyable.h"
#include "runtime/Reflect.h"

namespace zazovu {
class FlxObject;
}

namespace zazovu::ui {

// One axis of an Anchor; it does not know which axis it serves, so the same record holds "left" or
// "top".
class AnchorPoint : public rt::Object {
    RT_CLASS(AnchorPoint)
public:
    rt::Float offset = 0;
    std::optional<std::string> side = std::string("center");
    std::optional<std::string> flush = std::string("center");

    void construct(rt::Float offset = 0, const std::optional<std::string>& side = std::nullopt,
                   const std::optional<std::string>& flush = std::nullopt);
};

class Anchor : public rt::Object, public virtual util::IFlxDestroyable {
    RT_CLASS(Anchor)
public:
    // These are writable, and Anchor's comparisons read them at each call, so changing one changes
    // which names are recognised.
    static inline std::string LEFT = "left";
    static inline std::string RIGHT = "right";
    static inline std::string TOP = "top";
    static inline std::string BOTTOM = "bottom";
    static inline std::string CENTER = "center";
    static inline std::string UNKNOWN = "unknown";

    // Made by construct() and dropped by destroy().
    rt::Ref<AnchorPoint> x;
    rt::Ref<AnchorPoint> y;

    void construct(rt::Float xOffset = 0, rt::Float yOffset = 0, const std::optional<std::string>& xSide = std::nullopt,
                   const std::optional<std::string>& ySide = std::nullopt, const std::optional<std::string>& xFlush = std::nullopt,
                   const std::optional<std::string>& yFlush = std::nullopt);

    void anchorThing(const rt::Ref<FlxObject>& thing, const rt::Ref<FlxObject>& destination);
    // A given rev is overwritten and returned, and must still have both its points; without one a
    // new anchor is made.
    rt::Ref<Anchor> getFlipped(bool flipX, bool flipY, const rt::Ref<Anchor>& rev = nullptr);
    static std::optional<std::string> flipAnchorSide(const std::optional<std::string>& side);
    rt::Ref<Anchor> clone();
    void destroy() override;
};

}  // namespace zazovu::ui
