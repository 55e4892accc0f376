#pragma once
#include "engine/graphics/frames/FlxFramesCollection.h"

namespace zazovu::graphics::frames {

// The collection of one frame: a whole image, a region of it, or an empty frame; factories
// reuse an equal collection already filed on the graphic.
class FlxImageFrame : public FlxFramesCollection {
    RT_CLASS(FlxImageFrame)
public:
    void construct(const rt::Ref<FlxGraphic>& parent, rt::Ref<math::FlxPoint> border = nullptr);

    rt::Ref<FlxFrame> get_frame() const { return frames.empty() ? nullptr : frames.front(); }
    bool equals(const rt::Ref<math::FlxRect>& rect, const rt::Ref<math::FlxPoint>& border = nullptr) const;
    // The frame shrunk by border on every side, in a collection filed under the summed border.
    rt::Ref<FlxFramesCollection> addBorder(const rt::Ref<math::FlxPoint>& border) override;

    static rt::Ref<FlxImageFrame> fromImage(const rt::Dynamic& source);
    static rt::Ref<FlxImageFrame> fromRectangle(const rt::Dynamic& source, const rt::Ref<math::FlxRect>& region = nullptr);
    static rt::Ref<FlxImageFrame> fromGraphic(const rt::Ref<FlxGraphic>& graphic, const rt::Ref<math::FlxRect>& region = nullptr);
    static rt::Ref<FlxImageFrame> fromFrame(const rt::Ref<FlxFrame>& source);
    static rt::Ref<FlxImageFrame> fromEmptyFrame(const rt::Ref<FlxGraphic>& graphic, const rt::Ref<math::FlxRect>& frameRect);
    static rt::Ref<FlxImageFrame> findFrame(const rt::Ref<FlxGraphic>& graphic, const rt::Ref<math::FlxRect>& frameRect,
                                            const rt::Ref<math::FlxPoint>& frameBorder = nullptr);
    // The image (or its region) copied with its edge pixels repeated border.x columns and
    // border.y rows outward, cached under a derived key; the frame is the image inside them.
    static rt::Ref<FlxImageFrame> fromBitmapAddSpacesAndBorders(const rt::Dynamic& source, const rt::Ref<math::FlxPoint>& border,
                                                                const rt::Ref<math::FlxRect>& region = nullptr);
    static rt::Ref<FlxImageFrame> fromFrameAddSpacesAndBorders(const rt::Ref<FlxFrame>& sourceFrame, const rt::Ref<math::FlxPoint>& border);
    static rt::Ref<FlxImageFrame> findEmptyFrame(const rt::Ref<FlxGraphic>& graphic, const rt::Ref<math::FlxRect>& frameSize);
};

}  // namespace zazovu::graphics::frames
