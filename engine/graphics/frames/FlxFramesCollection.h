#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/frames/FlxFrameCollectionType.h"
#include "engine/graphics/frames/FrameNameTable.h"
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

class FlxFrame;
class FrameBlock;

// The ordered frames cut from one graphic, with a name index; registers itself on its graphic
// so that later requests for the same cut find it again.
class FlxFramesCollection : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxFramesCollection)
public:
    std::vector<rt::Ref<FlxFrame>> frames;
    FrameNameTable framesHash;
    // Back-link to the graphic that owns this collection; never owning.
    rt::WeakRef<FlxGraphic> parent;
    std::optional<FlxFrameCollectionType> type;
    rt::Ref<math::FlxPoint> border;

    void construct(const rt::Ref<FlxGraphic>& parent, std::optional<FlxFrameCollectionType> type = std::nullopt,
                   rt::Ref<math::FlxPoint> border = nullptr);

    rt::Ref<FlxGraphic> get_parent() const { return parent.lock(); }
    rt::Int get_numFrames() const { return static_cast<rt::Int>(frames.size()); }
    // Borrowed: the frame path reads frames without copying their references.
    const rt::Ref<FlxFrame>& getByName(const std::string& name) const;
    const rt::Ref<FlxFrame>& getByIndex(rt::Int index) const;
    rt::Int getIndexByName(const std::optional<std::string>& name) const;
    // The first place of frame in `frames`, or -1. A large collection answers from a table of
    // its frames by identity, so an animation made of every frame of a huge atlas costs a
    // look-up a frame, not a search through all of them.
    rt::Int getFrameIndex(const rt::Ref<FlxFrame>& frame) const;
    // The length of the longest frame name, so that a sprite's frame copy can hold any of them
    // from the start and showing a frame for the first time allocates nothing.
    size_t longestName() const;

    rt::Ref<FlxFrame> pushFrame(const rt::Ref<FlxFrame>& frame);
    rt::Ref<FlxFrame> addEmptyFrame(const rt::Ref<math::FlxRect>& size);
    rt::Ref<FlxFrame> addSpriteSheetFrame(const rt::Ref<math::FlxRect>& region);
    rt::Ref<FlxFrame> addAtlasFrame(const rt::Ref<math::FlxRect>& frame, const rt::Ref<math::FlxPoint>& sourceSize,
                                    const rt::Ref<math::FlxPoint>& offset, const std::optional<std::string>& name = std::nullopt,
                                    rt::Int angle = 0, bool flipX = false, bool flipY = false);
    // addAtlasFrame from plain values, for the atlas readers: no pooled points to hand over,
    // one look-up of the name; the frame is made in block when one is given.
    const rt::Ref<FlxFrame>& addAtlasFrameValues(double x, double y, double width, double height, double sourceWidth, double sourceHeight,
                                                 double offsetX, double offsetY, std::string_view name, rt::Int angle = 0,
                                                 bool flipX = false, bool flipY = false, FrameBlock* block = nullptr);
    rt::Ref<math::FlxRect> checkFrame(const rt::Ref<math::FlxRect>& frame, const std::optional<std::string>& name = std::nullopt);

    void destroy() override;
    virtual rt::Ref<FlxFramesCollection> addBorder(const rt::Ref<math::FlxPoint>& border);
    std::string toString() override;

    rt::Dynamic typeValue() const;
    // The name index as a record, for by-name readers.
    rt::Dynamic framesHashValue() const;
    // Replaces the name index from a record or string map of frames (a by-name write).
    void storeFramesHash(const rt::Dynamic& value);

private:
    bool destroyed_ = false;
    // longestName's answer, and the count of frames it was worked out for.
    mutable size_t longestName_ = 0, longestNameOf_ = 0;
    // getFrameIndex's table: open-addressed slots of frame place + 1 (0 empty), keyed by the
    // frame's address, made for `frames` as it was at indexedData_ and indexedSize_. A list
    // changed in place since is caught by comparing the frame found, and a miss is searched.
    mutable std::vector<uint32_t> indexSlots_;
    mutable const void* indexedData_ = nullptr;
    mutable size_t indexedSize_ = 0;
    void indexFrames() const;
    int64_t searchFrame(const FlxFrame* frame) const;
};

}  // namespace zazovu::graphics::frames
