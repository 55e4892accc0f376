#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/IFlxDestroyable.h"
#include "runtime/Reflect.h"

namespace zazovu::math {
class FlxPoint;
class FlxRect;
}  // namespace zazovu::math
namespace zazovu::graphics {
class FlxGraphic;
}

namespace zazovu::graphics::frames {

// One picture cut from a graphic: its stored region, quarter turn, flips, untrimmed size and
// the placement matrices that draw it; frames are owned by their collection.
class FlxFrame : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxFrame)
public:
    static constexpr rt::Int REGULAR = 0;
    static constexpr rt::Int EMPTY = 2;

    std::optional<std::string> name;
    rt::Ref<math::FlxRect> frame;
    rt::Ref<math::FlxRect> uv;
    // Back-link to the graphic that owns this frame's collection; never owning.
    rt::WeakRef<FlxGraphic> parent;
    rt::Int angle = 0;
    bool flipX = false;
    bool flipY = false;
    rt::Ref<math::FlxPoint> sourceSize;
    rt::Ref<math::FlxPoint> offset;
    rt::Int type = REGULAR;
    std::vector<double> tileMatrix;
    std::vector<double> blitMatrix;

    void construct(const rt::Ref<FlxGraphic>& parent, rt::Int angle = 0, bool flipX = false, bool flipY = false);

    rt::Ref<FlxGraphic> get_parent() const { return parent.lock(); }
    rt::Ref<math::FlxRect> set_frame(const rt::Ref<math::FlxRect>& value);
    void cacheFrameMatrix();
    // The six values (a, b, c, d, tx, ty) of the blit placement, or with blit false the tile placement.
    std::vector<double> placement(bool blit) const;
    rt::Ref<FlxFrame> copyTo(rt::Ref<FlxFrame> clone = nullptr);
    void destroy() override;
    std::string toString() override;

    static rt::Int sortByName(const rt::Ref<FlxFrame>& frame1, const rt::Ref<FlxFrame>& frame2, rt::Int prefixLength, rt::Int postfixLength);
    static void sort(std::vector<rt::Ref<FlxFrame>>& frames, rt::Int prefixLength, rt::Int postfixLength);

private:
    bool destroyed_ = false;
};

}  // namespace zazovu::graphics::frames
