#pragma once
// A sprite that fills the view with copies of one image laid out in a grid with optional gaps,
// scrolling at its own scroll factor and wrapping on each repeating axis so the pattern never
// runs out. Blitting paints the whole tiled area once per regeneration and copies it to each
// camera; tile rendering keeps the tile positions and queues one quad per tile.
#include <vector>

#include "engine/FlxSprite.h"

namespace zazovu::effects {

class FlxBackdrop : public FlxSprite {
    RT_CLASS(FlxBackdrop)
public:
    // The first tile's screen position while drawing; the cursor while regenerating.
    rt::Ref<Point> _ppoint;
    // The unscaled tile step: tile size plus spacing.
    rt::Int _scrollW = 0;
    rt::Int _scrollH = 0;
    bool _repeatX = false;
    bool _repeatY = false;
    rt::Int _spaceX = 0;
    rt::Int _spaceY = 0;
    // Holds one use of its graphic while it is the tile frame.
    rt::Ref<FlxFrame> _tileFrame;
    // Tile rendering: (x, y) pairs relative to the first tile.
    std::vector<rt::Float> _tileInfo;
    rt::Int _numTiles = 0;
    // Tile rendering: each tile grows by about one screen pixel so no seams show between them.
    bool useScaleHack = true;

    void construct(const rt::Dynamic& graphic = {}, rt::Float scrollX = 1, rt::Float scrollY = 1, bool repeatX = true, bool repeatY = true,
                   rt::Int spaceX = 0, rt::Int spaceY = 0);

    void destroy() override;
    void draw() override;
    // Only the graphic counts: no animation, frame size, unique copy or key.
    rt::Ref<FlxSprite> loadGraphic(const rt::Dynamic& graphic, bool animated = false, rt::Int frameWidth = 0, rt::Int frameHeight = 0,
                                   bool unique = false, const std::optional<std::string>& key = std::nullopt) override;

    rt::Ref<FlxBackdrop> loadFrame(const rt::Ref<FlxFrame>& frame);
    rt::Ref<FlxFrame> setTileFrame(const rt::Ref<FlxFrame>& frame);
    // Lays the tiles out anew for the current scale, spacing, repeat flags and game size. A
    // tile step of 0 on an axis (zero scale, an empty frame without spacing) leaves it as it was.
    void regenGraphic();
    void scaleCallback(const rt::Ref<math::FlxPoint>& point);
    void onGameResize(rt::Int width, rt::Int height);

private:
    void drawBlit(const rt::Ref<FlxCamera>& camera);
    void drawTiles(const rt::Ref<FlxCamera>& camera, bool colored, bool hasColorOffsets);

    // The tile frame's graphic, kept alive with it: frames point to their graphic weakly.
    rt::Ref<FlxGraphic> _tileGraphic;
    bool listening_ = false;
};

}  // namespace zazovu::effects
