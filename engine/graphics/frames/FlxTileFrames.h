#pragma once
#include <string>
#include <vector>

#include "engine/graphics/frames/FlxFramesCollection.h"

namespace zazovu::graphics::frames {

class FlxAtlasFrames;

// A grid of equal tiles cut from a graphic, a region of it or one atlas frame; also tile sets
// made from a list of frames and several tile sets packed into one new bitmap. Factories reuse
// an equal set already filed on the graphic. They take over the region, tile size and spacing
// objects given to them (completed and rounded down in place).
class FlxTileFrames : public FlxFramesCollection {
    RT_CLASS(FlxTileFrames)
public:
    rt::Ref<FlxFrame> atlasFrame;
    rt::Ref<math::FlxRect> region;
    rt::Ref<math::FlxPoint> tileSize;
    rt::Ref<math::FlxPoint> tileSpacing;
    rt::Int numRows = 0;
    rt::Int numCols = 0;

    void construct(const rt::Ref<FlxGraphic>& parent, rt::Ref<math::FlxPoint> border = nullptr);

    // The tile in that column and row; a column past the row's end reaches into the next row.
    rt::Ref<FlxFrame> getByTilePosition(rt::Int column, rt::Int row) const;
    bool equals(const rt::Ref<math::FlxPoint>& tileSize, const rt::Ref<math::FlxRect>& region = nullptr,
                const rt::Ref<FlxFrame>& atlasFrame = nullptr, const rt::Ref<math::FlxPoint>& tileSpacing = nullptr,
                const rt::Ref<math::FlxPoint>& border = nullptr) const;
    void destroy() override;
    rt::Ref<FlxFramesCollection> addBorder(const rt::Ref<math::FlxPoint>& border) override;

    static rt::Ref<FlxTileFrames> fromGraphic(const rt::Ref<FlxGraphic>& graphic, const rt::Ref<math::FlxPoint>& tileSize,
                                              rt::Ref<math::FlxRect> region = nullptr, rt::Ref<math::FlxPoint> tileSpacing = nullptr);
    static rt::Ref<FlxTileFrames> fromRectangle(const rt::Dynamic& source, const rt::Ref<math::FlxPoint>& tileSize,
                                                const rt::Ref<math::FlxRect>& region = nullptr,
                                                const rt::Ref<math::FlxPoint>& tileSpacing = nullptr);
    static rt::Ref<FlxTileFrames> fromFrame(const rt::Ref<FlxFrame>& frame, const rt::Ref<math::FlxPoint>& tileSize,
                                            rt::Ref<math::FlxPoint> tileSpacing = nullptr);
    static rt::Ref<FlxTileFrames> fromFrames(const std::vector<rt::Ref<FlxFrame>>& frames);
    static rt::Ref<FlxTileFrames> fromAtlasByPrefix(const rt::Ref<FlxAtlasFrames>& atlasFrames, const std::string& prefix);
    static rt::Ref<FlxTileFrames> fromBitmapAddSpacesAndBorders(const rt::Dynamic& source, const rt::Ref<math::FlxPoint>& tileSize,
                                                                const rt::Ref<math::FlxPoint>& tileSpacing = nullptr,
                                                                const rt::Ref<math::FlxPoint>& border = nullptr,
                                                                const rt::Ref<math::FlxRect>& region = nullptr);
    static rt::Ref<FlxTileFrames> fromFrameAddSpacesAndBorders(const rt::Ref<FlxFrame>& frame, const rt::Ref<math::FlxPoint>& tileSize,
                                                               const rt::Ref<math::FlxPoint>& tileSpacing = nullptr,
                                                               const rt::Ref<math::FlxPoint>& border = nullptr);
    // Always a new bitmap and collection: every tile of every set, with spacing and repeated edges.
    static rt::Ref<FlxTileFrames> combineTileFrames(const std::vector<rt::Ref<FlxTileFrames>>& tileFrames,
                                                    const rt::Ref<math::FlxPoint>& spacing = nullptr,
                                                    const rt::Ref<math::FlxPoint>& border = nullptr);
    static rt::Ref<FlxTileFrames> combineTileSets(const std::vector<rt::Dynamic>& sources, const rt::Ref<math::FlxPoint>& tileSize,
                                                  const rt::Ref<math::FlxPoint>& spacing = nullptr,
                                                  const rt::Ref<math::FlxPoint>& border = nullptr);
    static rt::Ref<FlxTileFrames> findFrame(const rt::Ref<FlxGraphic>& graphic, const rt::Ref<math::FlxPoint>& tileSize,
                                            const rt::Ref<math::FlxRect>& region = nullptr, const rt::Ref<FlxFrame>& atlasFrame = nullptr,
                                            const rt::Ref<math::FlxPoint>& tileSpacing = nullptr,
                                            const rt::Ref<math::FlxPoint>& border = nullptr);
};

}  // namespace zazovu::graphics::frames
