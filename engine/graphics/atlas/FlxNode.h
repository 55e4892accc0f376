#pragma once
#include <optional>
#include <string>

#include "engine/util/IFlxDestroyable.h"
#include "runtime/Reflect.h"

namespace zazovu::math {
class FlxPoint;
class FlxRect;
}  // namespace zazovu::math
namespace zazovu::graphics::frames {
class FlxFrame;
class FlxImageFrame;
class FlxTileFrames;
}  // namespace zazovu::graphics::frames

namespace zazovu::graphics::atlas {

class FlxAtlas;

// One rectangle of a runtime atlas's packing tree: a split (two children), a free leaf, or
// a filled leaf holding one packed image under its key.
class FlxNode : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxNode)
public:
    rt::Ref<FlxNode> left;
    rt::Ref<FlxNode> right;
    rt::Ref<math::FlxRect> rect;
    // The empty text except in a filled node; absent once destroyed.
    std::optional<std::string> key = std::string();
    bool filled = false;
    // The owning atlas; the atlas owns its nodes, never the reverse.
    rt::WeakRef<FlxAtlas> atlas;
    bool rotated = false;

    void construct(const rt::Ref<math::FlxRect>& rect, const rt::Ref<FlxAtlas>& atlas, bool filled = false,
                   const std::optional<std::string>& key = std::string(), bool rotated = false);

    rt::Ref<FlxAtlas> get_atlas() const { return atlas.lock(); }
    rt::Int get_x() const;
    rt::Int get_y() const;
    rt::Int get_width() const;
    rt::Int get_height() const;
    rt::Int set_width(rt::Int value);
    rt::Int set_height(rt::Int value);
    bool get_isEmpty() const { return !filled && !left && !right; }
    bool canPlace(rt::Int width, rt::Int height) const;

    // The packed image as a frame of the atlas graphic; null when the node has no frame.
    rt::Ref<frames::FlxImageFrame> getImageFrame();
    // The packed image cut into tiles; the tile size and spacing given are copied, not kept.
    rt::Ref<frames::FlxTileFrames> getTileFrames(const rt::Ref<math::FlxPoint>& tileSize,
                                                 const rt::Ref<math::FlxPoint>& tileSpacing = nullptr,
                                                 const rt::Ref<math::FlxPoint>& tileBorder = nullptr);
    void destroy() override;

private:
    // The frame named by this node's key in the atlas frames, after refreshing the cache entry.
    rt::Ref<frames::FlxFrame> atlasFrame();
};

}  // namespace zazovu::graphics::atlas
